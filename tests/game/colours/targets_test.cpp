#include <gtest/gtest.h>

#include <string>

#include "../racer_scene.h"
#include "game/colours/bullet.h"
#include "game/colours/point.h"
#include "platform/physics/collider.h"

namespace VantorGame::test {
namespace {

using platform::TouchPhase;

class ColourTest : public RaceTest {
protected:
    ColourTest() { racer->maxPhysicSpeed = 0; }

    // Holds fire until one bullet has left, then lifts the finger.
    void fireOnce() {
        if (!racer->IsRunning()) racer->StartRace();
        touch(0, 0.5f, TouchPhase::Began);
        ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 0; }, 20));
        touch(0, 0.5f, TouchPhase::Ended);
        h.step();
    }

    Point* target(const std::string& prefab, float x, const std::string& extra = "") {
        add(R"({"prefab": "prefabs/)" + prefab + R"(.json", "name": "T", "position": [)" +
            std::to_string(x) + ", 0, 0]" + extra + "}");
        return find("T")->getComponent<Point>();
    }
};

struct HitCase {
    Point::eCOLOR_POINT bullet;
    const char* target;
    bool breaks;
};

class TargetHitTest : public ColourTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TargetHitTest, ATargetBreaksOnlyUnderABulletOfItsOwnColour) {
    const HitCase c = GetParam();
    Point* point = target(c.target, 15);
    racer->pointColor = c.bullet;
    fireOnce();
    h.step(12);  // the bullet has reached the target
    EXPECT_EQ(point->isBroken(), c.breaks);
    EXPECT_EQ(game().nbFever, c.breaks ? 1 : 0);
    if (c.breaks) {
        EXPECT_EQ(liveBullets(), 0) << "a breaking target takes the bullet at once";
        h.step(30);
        EXPECT_FALSE(point->enabled());
        EXPECT_FALSE(point->boxCollider->enabled());
    } else {
        EXPECT_TRUE(point->boxCollider->enabled());
        EXPECT_EQ(liveBullets(), 1) << "a wrong colour only ends the flight";
        h.step(40);
        EXPECT_EQ(liveBullets(), 0) << "a bounced bullet goes back to the pool";
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, TargetHitTest,
                         ::testing::Values(HitCase{Point::RED, "target-red", true},
                                           HitCase{Point::RED, "target-blue", false},
                                           HitCase{Point::YELLOW, "target-yellow", true},
                                           HitCase{Point::BLUE, "target-grey", false},
                                           HitCase{Point::VIOLET, "target-violet", true}));

TEST_F(ColourTest, RunningIntoATargetKillsWhateverTheColours) {
    target("target-yellow", 12);
    racer->maxPhysicSpeed = 40;
    racer->StartRace();
    ASSERT_TRUE(h.stepUntil([&] { return !racer->IsRunning(); }, 60));
    EXPECT_LT(racerNode->position().x, 12 - 1);
}

TEST_F(ColourTest, ABrokenTargetOpensTheWay) {
    Point* point = target("target-red", 14);
    racer->pointColor = Point::RED;
    fireOnce();
    ASSERT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 30));
    racer->maxPhysicSpeed = 40;
    h.step(45);
    EXPECT_TRUE(racer->IsRunning());
    EXPECT_GT(racerNode->position().x, 16);
}

TEST_F(ColourTest, ARespawnMakesABrokenTargetWholeAndSolidAgain) {
    Point* point = target("target-red", 14);
    racer->pointColor = Point::RED;
    fireOnce();
    ASSERT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 30));
    h.step(40);
    point->Respawn();
    h.step();
    EXPECT_FALSE(point->isBroken());
    EXPECT_TRUE(point->enabled());
    EXPECT_TRUE(point->boxCollider->enabled());
    EXPECT_NEAR(find("T/Visual")->localScale().x, 1, 1e-3) << "whole again, it shows again";
}

TEST_F(ColourTest, APortalRecoloursTheRacerRunningThroughIt) {
    add(R"({"prefab": "prefabs/portal-red.json", "position": [8, 0, 0]})");
    racer->maxPhysicSpeed = 40;
    racer->StartRace();
    h.step(30);
    EXPECT_EQ(racer->pointColor, Point::RED);
    EXPECT_TRUE(h.log().containsInfo("Change Color"));
}

TEST_F(ColourTest, ABulletFiredYellowThroughARedPortalBreaksARedTarget) {
    add(R"({"prefab": "prefabs/portal-red.json", "position": [8, 0, 0]})");
    Point* point = target("target-red", 20);
    fireOnce();
    EXPECT_EQ(racer->pointColor, Point::YELLOW);
    EXPECT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 40));
}

TEST_F(ColourTest, ATargetThatChangesByItselfCyclesYellowRedBlue) {
    Point* point = target("target-violet", 30,
                          R"(, "overrides": [{"node": ".", "component": "VantorGame.Point",
                                "fields": {"autoChangeColor": true, "timeToChangeColor": 2}}])");
    point->Init();
    const Point::eCOLOR_POINT expected[] = {Point::VIOLET, Point::RED, Point::BLUE, Point::YELLOW,
                                            Point::RED};
    h.step(60);  // one second into each colour
    for (Point::eCOLOR_POINT colour : expected) {
        EXPECT_EQ(point->pointColor, colour);
        h.step(120);
    }
}

}  // namespace
}  // namespace VantorGame::test
