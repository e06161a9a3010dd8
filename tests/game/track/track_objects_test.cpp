#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../racer_scene.h"
#include "framework/audio/sound_manager.h"
#include "game/race/scene_manager.h"
#include "game/track/coin.h"
#include "game/track/fire.h"
#include "game/track/move_cloud.h"
#include "game/track/moving_path_object.h"
#include "game/track/rotate.h"
#include "platform/render/line_renderer.h"

namespace VantorGame::test {
namespace {

// Builds small scenes from JSON around the racer of RaceTest and checks track objects after an
// exact number of frames. With eight frames to the second, the expected positions can be worked
// out by hand.
class TrackObjectTest : public RaceTest {
protected:
    // The options are needed to build the base class, before this object exists, which is why the
    // function that makes them is static.
    TrackObjectTest() : RaceTest(eighthSecondFrames()) {}
    // Frames that add up exactly, so that a segment ends on the frame it should.
    static platform::HarnessOptions eighthSecondFrames() {
        platform::HarnessOptions o;
        o.frameTime = 0.125;
        return o;
    }

    // A mover on a path of points at the given x positions, all at y = z = 0.
    MovingPathObject* mover(const std::vector<float>& xs, float moveSpeed) {
        // Two texts grow together: the nodes P0, P1 and so on, and the references to them that go
        // into pathPoints. Each node starts with a comma because it follows the mover in the list,
        // while the references have commas just between them. With no positions both stay empty
        // and the path is [].
        std::string points;
        std::string refs;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const std::string name = "P" + std::to_string(i);
            points += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(xs[i]) +
                      ", 0, 0]}";
            refs += std::string(i == 0 ? "" : ", ") + R"({"node": ")" + name + R"("})";
        }
        // The mover stands at z = 5, off the path, so that being placed on the first point can be
        // seen.
        add(R"({"name": "Mover", "position": [0, 0, 5], "components": [{"type": "VantorGame.MovingPathObject",
               "fields": {"pathPoints": [)" +
            refs + R"(], "moveSpeed": )" + std::to_string(moveSpeed) +
            R"(, "startOnPoint1": true}}]})" + points);
        h.step();  // first start on the first point, then the first eighth of a second
        return find("Mover")->getComponent<MovingPathObject>();
    }
    [[nodiscard]] static float moverX() { return find("Mover")->position().x; }
};

TEST_F(TrackObjectTest, AMoverTravelsEverySegmentInTheSameTimeAndLoopsBackToTheStart) {
    MovingPathObject* m = mover({0, 10, 40}, 2);
    // The speed is in segments a second: 2 x 0.125 s is a quarter of the first segment, and a
    // quarter of 10 is 2.5.
    EXPECT_FLOAT_EQ(moverX(), 2.5f);
    EXPECT_FLOAT_EQ(find("Mover")->position().z, 0) << "placed on the first point";
    const float expected[] = {10, 40, 0, 10};
    // Three frames more complete the half second that a segment takes, so the loop below begins
    // exactly on the second point.
    h.step(3);
    for (float x : expected) {
        EXPECT_FLOAT_EQ(moverX(), x);
        h.step(4);  // half a second a segment, whatever its length
    }
    EXPECT_FLOAT_EQ(moverX(), 40);
    // Two of the four frames of the way back from 40 to 0, so the mover is halfway, at 20.
    h.step(2);
    EXPECT_FLOAT_EQ(moverX(), 20);
    m->Init();
    const auto* line = find("Line Mover")->getComponent<platform::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_TRUE(line->loop) << "three points draw a closed triangle";
}

TEST_F(TrackObjectTest, TwoPointsGoBackAndForthOnAnOpenLine) {
    MovingPathObject* m = mover({0, 6}, 1);
    m->Init();
    EXPECT_FALSE(find("Line Mover")->getComponent<platform::LineRenderer>()->loop);
    // At one segment a second a trip takes eight frames, and mover() has used one. Arriving at 6
    // after seven more also shows that Init did not send the mover back to the start.
    h.step(7);
    for (float x : {6.0f, 0.0f, 6.0f}) {
        EXPECT_FLOAT_EQ(moverX(), x);
        h.step(8);
    }
}

TEST_F(TrackObjectTest, ALongFrameEndsTheSegmentOnItsPointAndDropsTheRest) {
    mover({0, 8, 16}, 2);
    // Changed on the running component, after its first frame, so the long frame below runs at the
    // new speed.
    find("Mover")->getComponent<MovingPathObject>()->moveSpeed = 4;
    // 0.3 s at four segments a second is 1.2 segments, more than a whole one. Carried over, the
    // surplus would put the mover past 8.
    h.scriptFrameTimes({0.3});
    h.step();  // 0.5 + 1.2 of a segment: on the second point
    EXPECT_FLOAT_EQ(moverX(), 8);
    h.step();  // an eighth of a second at four segments a second
    // Half a segment on from 8 towards 16 is 12; anything kept from the long frame would show up
    // here as a larger x.
    EXPECT_FLOAT_EQ(moverX(), 12);
}

// An empty path is allowed: Init and the frames after it do nothing, and no line node is made.
TEST_F(TrackObjectTest, AMoverWithoutPointsStaysAndDrawsNoLine) {
    MovingPathObject* m = mover({}, 3);
    m->Init();
    h.step(30);
    EXPECT_FLOAT_EQ(moverX(), 0);
    EXPECT_EQ(find("Line Mover"), nullptr);
}

TEST_F(TrackObjectTest, FireBurnsFromFourToSixSecondsThenEverySixAndAContinueKeepsTheCycle) {
    add(R"({"name": "Jet", "components": [{"type": "VantorGame.Fire", "fields": {"fireObj": {"node": "Jet/Flames"}}}],
           "children": [{"name": "Flames"}]})");
    h.step();
    auto* fire = find("Jet")->getComponent<Fire>();
    platform::Node* flames = find("Jet/Flames");
    EXPECT_FALSE(flames->activeSelf());
    struct Check {
        int frames;
        bool burning;
    };
    // Eighths of a second since the first start, just before and after each change.
    for (const Check c : {Check{30, false}, Check{2, true}, Check{14, true}, Check{2, false},
                          Check{30, false}, Check{2, true}}) {
        h.step(c.frames);
        EXPECT_EQ(flames->activeSelf(), c.burning) << h.app().time().time;
        EXPECT_EQ(fire->isBurning(), c.burning);
        // Called after every check, as a continue would. If either call began the cycle again, the
        // flames could not come on two frames later.
        fire->Respawn();
        fire->Init();
    }
}

TEST_F(TrackObjectTest, ACoinTouchedByTheRacerGoesAndCountsOnce) {
    // The second coin lies three units to the side and must be left alone, so the count of one
    // comes from the first.
    add(R"({"prefab": "prefabs/coin.json", "name": "Coin", "position": [6, 0, 0]},
           {"prefab": "prefabs/coin.json", "name": "Wide Coin", "position": [9, 0, 3]})");
    racer->StartRace();
    h.step(4);
    EXPECT_FALSE(find("Coin")->activeSelf());
    EXPECT_TRUE(find("Wide Coin")->activeSelf());
    EXPECT_EQ(game().nbGolds, 1);
}

TEST_F(TrackObjectTest, AQuickRunOfCoinsSoundsEachANoteHigher) {
    add(R"({"prefab": "prefabs/coin.json", "name": "C1", "position": [6, 0, 0]},
           {"prefab": "prefabs/coin.json", "name": "C2", "position": [11, 0, 0]},
           {"prefab": "prefabs/coin.json", "name": "C3", "position": [16, 0, 0]})");
    racer->StartRace();
    std::vector<float> pitches;
    const VantorGameEngine::SoundManager& sound = *VantorGameEngine::SoundManager::Instance();
    // Channels are looked at after every frame, and a pitch is noted the first time it is heard. A
    // sound that lasts several frames therefore adds one entry, and the list is in the order the
    // coins were taken.
    for (int frame = 0; frame < 6; ++frame) {
        h.step();
        for (const auto& channel : sound.efxSource) {
            if (channel->isPlaying() && channel->clip->name == "coin" &&
                std::find(pitches.begin(), pitches.end(), channel->pitch) == pitches.end())
                pitches.push_back(channel->pitch);
        }
    }
    ASSERT_EQ(game().nbGolds, 3);
    // Two coins at the same pitch would leave fewer than three entries. Asserted, because the
    // lines below index the list.
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1);
    EXPECT_GT(pitches[1], pitches[0]);
    EXPECT_GT(pitches[2], pitches[1]);
}

TEST_F(TrackObjectTest, ACloudDriftsBackAlongX) {
    add(R"({"name": "Cloud", "position": [100, 30, 0], "components": [{"type": "VantorGame.MoveCloud", "fields": {"moveSpeed": 3}}]})");
    h.step(16);
    // Sixteen frames are two seconds; at 3 units a second the cloud goes from 100 to 94.
    EXPECT_FLOAT_EQ(find("Cloud")->position().x, 94);
}

TEST_F(TrackObjectTest, ARotatorSpinsItsObjectAboutItsOwnAxesWhileOn) {
    // The wheel is rolled a quarter turn about z, so its own up axis points along -x. Turning
    // about the parent's y instead would swing that axis away, which tells the two apart.
    add(R"({"name": "Spinner", "components": [{"type": "VantorGame.Rotate",
           "fields": {"tweenObj": {"node": "Spinner/Wheel"}, "rotationDirection": [0, 1, 0], "speed": 90}}],
           "children": [{"name": "Wheel", "rotation": [0, 0, 90]}]})");
    h.step(8);  // a second
    const platform::Node* wheel = find("Spinner/Wheel");
    const platform::Vec3 axis = wheel->rotation() * platform::Vec3::up();
    EXPECT_NEAR(axis.x, -1, 1e-3) << "the wheel's own up axis stays put";
    const platform::Vec3 spun = wheel->rotation() * platform::Vec3::forward();
    // Forward starts along z and, turned 90 degrees about x, ends along y. The absolute value
    // leaves the direction of the spin open.
    EXPECT_NEAR(std::fabs(spun.y), 1, 1e-3) << "a quarter turn about it";
    find("Spinner")->getComponent<Rotate>()->isOn = false;
    const platform::Quat held = wheel->rotation();
    h.step(8);
    EXPECT_NEAR(platform::dot(wheel->rotation() * platform::Vec3::forward(),
                              held * platform::Vec3::forward()),
                1, 1e-5);
}

TEST_F(TrackObjectTest, AMovementLimiterHoldsAKinematicBodyARadiusClearOfAWall) {
    // The wall is one unit wide about x = 1.5, so its near face is at 1. It is 10 high, so the
    // ghost at y = 3 meets it too and differs from the ball just in the tag it looks for.
    add(R"({"name": "Wall", "tag": "Wall", "position": [1.5, 0, 0],
            "components": [{"type": "platform.BoxCollider2D", "fields": {"size": [1, 10]}}]},
           {"name": "Ball", "position": [0, 0, 7],
            "components": [
              {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": true}},
              {"type": "platform.CircleCollider2D", "fields": {"radius": 0.5}},
              {"type": "VantorGame.KynematicMovementLimiter",
               "fields": {"target": {"node": "Ball"}, "tagToCheck": "Wall", "circleCollider": {"node": "Ball"}}}]},
           {"name": "Ghost", "position": [0, 3, 0],
            "components": [
              {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": true}},
              {"type": "platform.CircleCollider2D", "fields": {"radius": 0.5}},
              {"type": "VantorGame.KynematicMovementLimiter",
               "fields": {"target": {"node": "Ghost"}, "tagToCheck": "Other", "circleCollider": {"node": "Ghost"}}}]})");
    platform::Node* ball = find("Ball");
    platform::Node* ghost = find("Ghost");
    for (int i = 0; i < 8; ++i) {  // pushed a little further into the wall every frame
        ball->setPosition(ball->position() + platform::Vec3(0.1f, 0, 0));
        ghost->setPosition(ghost->position() + platform::Vec3(0.1f, 0, 0));
        h.step();
    }
    // Eight pushes of 0.1 would take the ball to 0.8, but with its radius of 0.5 it is held at
    // 0.5. The margin is one push, since a push comes before the step that corrects it.
    EXPECT_NEAR(ball->position().x, 0.5f, 0.1f) << "its edge rests on the wall's face at x = 1";
    EXPECT_FLOAT_EQ(ball->position().z, 7) << "z is left alone";
    EXPECT_NEAR(ghost->position().x, 0.8f, 1e-4) << "another tag holds nothing back";
}

TEST_F(TrackObjectTest, AKillZoneEndsTheRaceAtOnceWhenThePlayerTouchesIt) {
    // The scene manager is there to fill Instance, and is disabled. The runner is a plain body
    // tagged as the player, apart from the racer whose race is to end.
    add(R"({"name": "Race", "components": [{"type": "VantorGame.SceneManager", "enabled": false}]},
           {"name": "Zone", "position": [2, 0, 0], "components": [
              {"type": "platform.BoxCollider2D", "fields": {"size": [1, 4]}}, {"type": "VantorGame.DieZone"}]},
           {"name": "Crate", "position": [0, 5, 0], "components": [
              {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": true}},
              {"type": "platform.CircleCollider2D", "fields": {"radius": 0.5}}]},
           {"name": "Runner", "tag": "Player", "components": [
              {"type": "platform.Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": true}},
              {"type": "platform.CircleCollider2D", "fields": {"radius": 0.5}}]})");
    SceneManager::Instance->player = racer;
    racer->StartRace();
    // The zone covers x from 1.5 to 2.5 and y from -2 to 2, so the crate is well inside it. It
    // lacks the player's tag, and time must go on.
    find("Crate")->setPosition({2, 0.5f, 0});  // something else touching it changes nothing
    h.step(2);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    // The runner's edge reaches 1.4 + 0.5 = 1.9, past the zone's near side at 1.5.
    find("Runner")->setPosition({1.4f, 0, 0});
    h.step(2);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FALSE(racer->enabled());
}

}  // namespace
}  // namespace VantorGame::test
