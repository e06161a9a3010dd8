/*
 * Loads a one-node scene holding a RoadSegment and checks what it lays as children of that node:
 * their names, places and stretch, and where a ray finds ground. The road() helper builds the
 * scene from a test's fields and steps a frame so the segment can start. Bad fields must give a
 * logged error and no children.
 */
#include "game/track/road_segment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGame::test {
namespace {

class RoadSegmentTest : public ::testing::Test {
protected:
    // The harness member is already built when this body runs, so its assets path can be used.
    // Types are registered before a scene names them.
    RoadSegmentTest() {
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
    }

    // The text goes into the scene as it is, so it must be a whole JSON object, braces included.
    // Null means that the scene did not load.
    platform::Node* road(const std::string& fields) {
        platform::Scene* scene = h.loadSceneText(
            R"({"nodes": [{"name": "Road", "position": [100, 0, 0],
                "components": [{"type": "VantorGame.RoadSegment", "fields": )" +
            fields + "}]}]}");
        h.step();
        return scene != nullptr ? scene->findPath("Road") : nullptr;
    }

    platform::Harness h;
};

TEST_F(RoadSegmentTest, LaysTheRoadsPiecesOverItsLengthWithTheSurfaceOnTheGround) {
    platform::Node* segment = road(R"({"length": 150, "pieces": {"prefab": "prefabs/road.json"}})");
    ASSERT_NE(segment, nullptr);
    std::vector<std::string> names;
    for (const platform::Node* piece : segment->children()) {
        names.push_back(piece->name());
        // The segment starts at x = 100 and is 150 long, so its middle is 100 + 150 / 2 = 175.
        EXPECT_FLOAT_EQ(piece->position().x, 175) << piece->name();
        EXPECT_FLOAT_EQ(piece->lossyScale().x, 150) << piece->name();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Surface", "Lane Mark Left", "Lane Mark Right",
                                               "Rail Left", "Rail Right"}));
    // The racer finds the surface from the segment's start to its end, and nothing past it.
    const std::uint32_t ground = platform::LayerMask::getMask({"Ground"});
    platform::RaycastHit hit;
    // Half a unit inside either end of the road, which runs from 100 to 250.
    for (const float x : {100.5f, 249.5f}) {
        ASSERT_TRUE(platform::Physics::raycast({x, 1, 3}, {0, -1, 0}, 10, ground, hit)) << x;
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    }
    EXPECT_FALSE(platform::Physics::raycast({250.5f, 1, 0}, {0, -1, 0}, 10, ground, hit));
}

TEST_F(RoadSegmentTest, WithoutPiecesOrLengthItSaysSoAndLaysNothing) {
    for (const char* fields :
         {R"({"length": 150})", R"({"length": 0, "pieces": {"prefab": "prefabs/road.json"}})"}) {
        // Cleared for each case, so the second cannot pass on the first one's error.
        h.log().clear();
        platform::Node* segment = road(fields);
        ASSERT_NE(segment, nullptr) << fields;
        EXPECT_TRUE(segment->children().empty()) << fields;
        EXPECT_TRUE(h.log().containsError("RoadSegment needs pieces and a length above 0: Road"))
            << fields;
        platform::Object::destroy(segment);
    }
}

}  // namespace
}  // namespace VantorGame::test
