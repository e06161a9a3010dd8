/*
 * Plays out what happens when bullets, portals and the racer meet coloured targets. The fixture
 * holds the racer still at the start of the track, so a target's x is also its distance, and tests
 * that need a run set the speed themselves. A typical test adds a target, gives the racer a
 * colour, fires one bullet and steps frames until the hit shows in the target, the fever count,
 * the effects or the bullet pool. The colour has to be set before the shot, and frame counts
 * assume sixty to the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "../racer_scene.h"
#include "framework/audio/sound_manager.h"
#include "game/colours/bullet.h"
#include "game/colours/point.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace VantorGame::test {
namespace {

using platform::TouchPhase;

class ColourTest : public RaceTest {
protected:
    ColourTest() { racer->maxPhysicSpeed = 0; }

    // Holds fire until one bullet has left, then lifts the finger.
    void fireOnce() {
        // Lets a test fire again in the same race without starting it anew.
        if (!racer->IsRunning()) racer->StartRace();
        touch(0, 0.5f, TouchPhase::Began);
        // Any live bullet satisfies this wait, so it proves a new shot only when none was in
        // flight before. A test that shoots past a live bullet has to wait for a second one
        // itself.
        ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 0; }, 20));
        touch(0, 0.5f, TouchPhase::Ended);
        h.step();
    }

    // Sees only sounds still playing at the time of the call, so ask in the frame of the event or
    // soon after.
    static bool effectPlayed(const std::string& name) {
        for (const auto& channel : VantorGameEngine::SoundManager::Instance()->efxSource) {
            if (channel && channel->isPlaying() && channel->clip && channel->clip->name == name)
                return true;
        }
        return false;
    }
    // Gives the first active copy in pool order, which need not be the latest shot, or null when
    // none is in flight. Take the pointer while only the wanted bullet is live.
    static platform::Node* liveBullet() {
        for (const auto& copy :
             VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)) {
            if (copy && copy->node()->activeInHierarchy()) return copy->node();
        }
        return nullptr;
    }

    // `extra` is pasted straight after the position, so it must begin with a comma, as in `,
    // "overrides": [...]`. A second target in the same test needs a name of its own, or find()
    // could not tell the two apart.
    Point* target(const std::string& prefab, float x, const std::string& extra = "",
                  const std::string& name = "T") {
        add(R"({"prefab": "prefabs/)" + prefab + R"(.json", "name": ")" + name +
            R"(", "position": [)" + std::to_string(x) + ", 0, 0]" + extra + "}");
        return find(name)->getComponent<Point>();
    }
};

struct HitCase {
    Point::eCOLOR_POINT bullet;
    const char* target;
    bool breaks;
};

// Each case gets a fresh fixture, so the fever count and the bullet pool carry nothing over from
// the case before.
class TargetHitTest : public ColourTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TargetHitTest, ATargetBreaksOnlyUnderABulletOfItsOwnColour) {
    const HitCase c = GetParam();
    Point* point = target(c.target, 15);
    racer->pointColor = c.bullet;
    fireOnce();
    h.step(12);  // the bullet has reached the target
    EXPECT_EQ(point->isBroken(), c.breaks);
    // A break adds exactly one to the fever count, while a wrong colour leaves it at zero.
    EXPECT_EQ(game().nbFever, c.breaks ? 1 : 0);
    if (c.breaks) {
        EXPECT_EQ(liveBullets(), 0) << "a breaking target takes the bullet at once";
        // Breaking takes time: isBroken() is true at once, but the component and its collider are
        // checked as off only after these further 30 frames.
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

// Yellow is also the racer's starting colour, so this shows that a matching colour protects only
// the shot and not the runner.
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
    // The speed comes back only after the break, so the racer cannot reach the target while it is
    // still solid. Ending beyond 16 means it has passed the target's place at 14.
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
    // Lets the break run to its end, with component and collider switched off, so that Respawn has
    // to bring both back.
    h.step(40);
    point->Respawn();
    h.step();
    EXPECT_FALSE(point->isBroken());
    EXPECT_TRUE(point->enabled());
    EXPECT_TRUE(point->boxCollider->enabled());
    EXPECT_NEAR(find("T/Visual")->localScale().x, 1, 1e-3) << "whole again, it shows again";
}

TEST_F(ColourTest, APortalRecoloursTheRacerRunningThroughItWithAFlashOfTheNewColour) {
    add(R"({"prefab": "prefabs/portal-red.json", "position": [8, 0, 0]})");
    racer->maxPhysicSpeed = 40;
    racer->StartRace();
    ASSERT_TRUE(h.stepUntil([&] { return racer->pointColor == Point::RED; }, 30));
    EXPECT_TRUE(h.log().containsInfo("Change Color"));
    // Both colours are copied in the same frame. Had the flash painted the shared red material
    // itself, the two would be equal and the next check would fail.
    const platform::Color red = racer->colorMaterial[Point::RED]->color;
    const platform::Color first = racer->meshRenderer->drawnMaterial().color;
    EXPECT_GT(first.g, red.g + 0.5f) << "the jersey flashes white first";
    h.step(8);
    const platform::Color between = racer->meshRenderer->drawnMaterial().color;
    EXPECT_LT(between.g, first.g);
    EXPECT_GT(between.g, red.g) << "and turns to the new colour";
    h.step(12);
    // Compares addresses, not colours: once the flash is over, the renderer must draw with the
    // shared material itself and not with a copy that looks the same.
    EXPECT_EQ(&racer->meshRenderer->drawnMaterial(), racer->colorMaterial[Point::RED].get());
    EXPECT_FALSE(racer->colorMaterial[Point::RED]->color == platform::Color{})
        << "the shared colour is left as it was";
}

TEST_F(ColourTest, ABulletFiredYellowThroughARedPortalBreaksARedTarget) {
    add(R"({"prefab": "prefabs/portal-red.json", "position": [8, 0, 0]})");
    Point* point = target("target-red", 20);
    fireOnce();
    // The racer stands at 0 and never reaches the portal at 8, so it stays yellow; the bullet
    // alone has taken the portal's red.
    EXPECT_EQ(racer->pointColor, Point::YELLOW);
    EXPECT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 40));
}

TEST_F(ColourTest, ATargetThatChangesByItselfCyclesYellowRedBlue) {
    Point* point = target("target-violet", 30,
                          R"(, "overrides": [{"node": ".", "component": "VantorGame.Point",
                                "fields": {"autoChangeColor": true, "timeToChangeColor": 2}}])");
    point->Init();
    // Violet is the prefab's own colour and comes only once; after it the cycle is red, blue,
    // yellow and red again. With a change every 2 seconds, the checks fall at 1, 3, 5, 7 and 9
    // seconds, midway between changes.
    const Point::eCOLOR_POINT expected[] = {Point::VIOLET, Point::RED, Point::BLUE, Point::YELLOW,
                                            Point::RED};
    h.step(60);  // one second into each colour
    for (Point::eCOLOR_POINT colour : expected) {
        EXPECT_EQ(point->pointColor, colour);
        h.step(120);
    }
}

TEST_F(ColourTest, AWrongColourFlashesTheTargetUnderACrossWithAThudAndTheBulletFallsAway) {
    Point* point = target("target-blue", 15);
    racer->pointColor = Point::RED;
    platform::Node* flash = find("T/Feedback/Flash");
    platform::Node* cross = find("T/Feedback/Cross");
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(cross->activeSelf());
    fireOnce();
    ASSERT_TRUE(h.stepUntil([&] { return flash->activeSelf(); }, 20));
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_TRUE(effectPlayed("wrong_hit")) << "never silent";
    EXPECT_FALSE(point->isBroken());
    EXPECT_EQ(game().nbFever, 0) << "never rewarding";

    const platform::Node* bullet = liveBullet();
    ASSERT_NE(bullet, nullptr);
    // Copied at the moment of the hit, as the bullet moves on; 20 frames later it must be lower
    // and nearer the racer than this point.
    const platform::Vec3 struck = bullet->position();
    h.step(20);
    EXPECT_LT(bullet->position().y, struck.y - 0.3f) << "the bullet falls";
    EXPECT_LT(bullet->position().x, struck.x - 0.5f) << "back off the target";
    // The two marks end apart: by 20 frames after the hit the flash is gone and the cross still
    // shows, and by 30 the cross is gone too.
    EXPECT_FALSE(flash->activeSelf()) << "the flash is brief";
    EXPECT_TRUE(cross->activeSelf());
    h.step(10);
    EXPECT_FALSE(cross->activeSelf());
}

TEST_F(ColourTest, ShotsFlyPastASpentBulletFallingAwayFromATarget) {
    Point* point = target("target-blue", 15);
    racer->pointColor = Point::RED;
    fireOnce();
    // Taken before the second shot, while the red bullet is the only live one, so the pointer
    // surely names the spent one.
    const platform::Node* spent = liveBullet();
    ASSERT_NE(spent, nullptr);
    ASSERT_TRUE(h.stepUntil([&] { return spent->position().x > 13; }, 40));
    racer->pointColor = Point::BLUE;
    touch(0, 0.5f, TouchPhase::Began);
    // fireOnce would not do here: its wait for more than zero bullets would be met by the spent
    // one, and the finger would lift before the blue shot left.
    ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 1; }, 20)) << "a shot behind it";
    touch(0, 0.5f, TouchPhase::Ended);
    EXPECT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 40));
}

TEST_F(ColourTest, ABreakBurstsInTheTargetsColourOfTheMomentAndTheOneFillingTheFeverBarMore) {
    // Violet by its prefab, red by the time it is hit.
    Point* point = target("target-violet", 30,
                          R"(, "overrides": [{"node": ".", "component": "VantorGame.Point",
                                "fields": {"autoChangeColor": true, "timeToChangeColor": 2}}])");
    point->Init();
    // 130 frames are a little over 2 seconds: past the change from violet to red, and well before
    // the next one to blue at 4.
    h.step(130);
    ASSERT_EQ(point->pointColor, Point::RED);
    racer->pointColor = Point::RED;
    fireOnce();
    ASSERT_TRUE(h.stepUntil([&] { return point->isBroken(); }, 30));
    const auto burstOf = [](const std::string& target, const std::string& burst) {
        return find(target + "/Feedback/" + burst)->getComponent<platform::ParticleSystem>();
    };
    EXPECT_GT(burstOf("T", "Break Burst")->particleCount(), 0);
    // Compared with red, the colour at the hit; a burst coloured once from the prefab would still
    // be violet.
    EXPECT_EQ(burstOf("T", "Break Burst")->startColor, point->obstacleMaterial[Point::RED]->color);
    EXPECT_EQ(burstOf("T", "Fever Burst")->particleCount(), 0);
    h.step(2);
    EXPECT_TRUE(find("T/Popup")->activeSelf()) << "the +1 shows";

    // Set after the first break, which counts towards the bar too. One short of the maximum, the
    // next break fills it and sets off the larger burst.
    game().nbFever = game().nbFeverMax - 1;
    // Stands at 20, in front of the place of the first target at 30, and is red like the racer's
    // bullets.
    Point* filling = target("target-red", 20, "", "U");
    fireOnce();
    ASSERT_TRUE(h.stepUntil([&] { return filling->isBroken(); }, 30));
    EXPECT_EQ(game().nbFever, 0) << "the bar filled and emptied";
    EXPECT_GT(burstOf("U", "Fever Burst")->particleCount(),
              burstOf("U", "Break Burst")->particleCount());
}

}  // namespace
}  // namespace VantorGame::test
