/*
 * Checks that clothes are bound to the body that wears them: each bone a garment names is replaced
 * by the bone of the same name in the target's skeleton. The first test builds an avatar with
 * duplicate, nested and inactive renderers to pin down the lookup. The second takes the real racer
 * and follows its jersey through to the submitted meshes and the drawn material.
 */
#include "game/racer/jersey_bone_breaker.h"

#include <gtest/gtest.h>

#include "../racer_scene.h"
#include "platform/render/render_queue.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace VantorGame::test {
namespace {

class JerseyBoneBreakerTest : public RaceTest {
protected:
    static platform::SkinnedMeshRenderer& skin(const char* path) {
        return *find(path)->getComponent<platform::SkinnedMeshRenderer>();
    }
};

TEST_F(JerseyBoneBreakerTest, ClothesTakeTheAvatarsBonesByNameTheFirstOfANameWinning) {
    // Spine occurs in two active renderers, Arm only in the nested one and Tail only under an
    // inactive node. The shirt lists its bones in another order than the avatar, so copying the
    // avatar's list would not pass.
    add(R"({"name": "Avatar", "components": [{"type": "platform.SkinnedMeshRenderer",
              "fields": {"bones": [{"node": "Avatar/Spine"}, {"node": "Avatar/Hips"}]}}],
            "children": [
              {"name": "Spine"}, {"name": "Hips"},
              {"name": "Second", "components": [{"type": "platform.SkinnedMeshRenderer",
                 "fields": {"bones": [{"node": "Avatar/Second/Spine"}, {"node": "Avatar/Second/Arm"}]}}],
               "children": [{"name": "Spine"}, {"name": "Arm"}]},
              {"name": "Hidden", "active": false, "components": [{"type": "platform.SkinnedMeshRenderer",
                 "fields": {"bones": [{"node": "Avatar/Hidden/Tail"}]}}], "children": [{"name": "Tail"}]}]},
           {"name": "Shirt", "components": [
              {"type": "platform.SkinnedMeshRenderer", "fields": {"bones": [
                 {"node": "Shirt/Bones/Spine"}, {"node": "Shirt/Bones/Arm"}, {"node": "Shirt/Bones/Tail"},
                 {"node": "Shirt/Bones/Hips"}]}},
              {"type": "JerseyBoneBreaker", "fields": {"target": {"node": "Avatar"}}}],
            "children": [{"name": "Bones", "children": [{"name": "Spine"}, {"name": "Arm"}, {"name": "Tail"},
                                                       {"name": "Hips"}]}]})");
    h.step();
    const auto& bones = skin("Shirt").bones;
    // The list keeps its length and order even when a bone is not found. A skinned mesh refers to
    // bones by index, so dropping the missing Tail would shift Hips into the wrong slot.
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[0].get(), find("Avatar/Spine"));
    EXPECT_EQ(bones[1].get(), find("Avatar/Second/Arm"));
    EXPECT_EQ(bones[2].get(), nullptr);  // only an inactive renderer has it
    EXPECT_EQ(bones[3].get(), find("Avatar/Hips"));
    EXPECT_TRUE(h.log().containsError("Unable to map bone \"Tail\" to target skeleton."));
}

TEST_F(JerseyBoneBreakerTest, TheRacersJerseyFollowsItsBodyInTheRacersColour) {
    const auto& jersey = skin("Racer/Jersey");
    ASSERT_EQ(jersey.bones.size(), 2u);
    EXPECT_EQ(jersey.bones[0].get(), find("Racer/Model/Hips/Spine/Torso"));
    EXPECT_EQ(jersey.bones[1].get(), find("Racer/Model/Hips/Pelvis"));
    EXPECT_FALSE(h.log().containsError("Unable to map bone"));

    // Drawn a little larger than the body part it covers.
    platform::RenderQueue queue;
    // Submitting by hand fills the queue without drawing a frame; there is one mesh for each bone,
    // in the order of the bones, so meshes[0] covers the torso.
    jersey.submit(queue);
    ASSERT_EQ(queue.meshes.size(), 2u);
    const platform::Mat4& torso = find("Racer/Model/Hips/Spine/Torso")->localToWorld();
    const platform::Vec3 side = torso.transformPoint({0.5f, 0, 0});
    const platform::Vec3 centre = torso.transformPoint({});
    // The same local point, half a unit to the side, is sent through the torso's matrix and the
    // jersey mesh's. The one that lands farther from the torso's centre belongs to the larger
    // shape.
    const platform::Vec3 covered = queue.meshes[0].model.transformPoint({0.5f, 0, 0});
    EXPECT_GT((covered - centre).length(), (side - centre).length());

    racerNode->sendMessage("ChangeColor", Point::RED);
    h.step(30);  // past the flash of the new colour
    // The addresses are compared, so the jersey must draw with the racer's own material for red
    // and not with a lookalike.
    EXPECT_EQ(&jersey.drawnMaterial(), racer->colorMaterial[Point::RED].get());
}

}  // namespace
}  // namespace VantorGame::test
