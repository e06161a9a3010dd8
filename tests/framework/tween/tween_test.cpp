/*
 * Steps a simulated application one eighth of a second at a time and compares what the tweens
 * wrote to an image's alpha or a node's rotation with values worked out by hand. The fixture
 * registers the tween types, makes one node and spends the first frame, so in the tests that use
 * it the next step already has a full duration. A tween then moves by speed times 0.125 a frame.
 * The scene-file test stands apart from the fixture and checks that the same fields can be filled
 * from text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tween/register_tween_types.h"
#include "framework/tween/tween_alpha.h"
#include "framework/tween/tween_position.h"
#include "framework/tween/tween_rotate.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"
#include "platform/ui/image.h"

namespace {

using platform::Node;
using VantorGameEngine::TweenAlpha;
using VantorGameEngine::TweenPosition;
using VantorGameEngine::TweenRotate;

class TweenTest : public ::testing::Test {
protected:
    // A frame of 0.125 s is exact in binary, so the alpha steps add up without rounding and turns
    // land on the expected frame.
    TweenTest() : h({.frameTime = 0.125}) {
        VantorGameEngine::registerTweenTypes();
        node = Node::create("Pop-up");
        h.step();  // the first frame has no duration
    }

    // The component sits on the node it turns, and startZ is written before it is added, so the
    // first turn starts from that angle. spin picks between endless turning and swinging between
    // two bounds.
    TweenRotate* rotator(float speed, bool spin, float startZ = 0) {
        node->setLocalEulerAngles({0, 0, startZ});
        return node->addComponent<TweenRotate>([&](TweenRotate& t) {
            t.tweenObj = node;
            t.speed = speed;
            t.loopValue = spin;
        });
    }

    // Declared before the node and so built first: the constructor body needs the running
    // application to create a node and step.
    platform::Harness h;
    Node* node = nullptr;
};

// Speed 2 gives 2 * 0.125 = 0.25 a frame: four frames down to 0 and four up to 1 make one cycle.
// With loop = 1 the tween is still on in frame 8, where it reaches the top, and goes off in frame
// 9 without changing the alpha.
TEST_F(TweenTest, AnAlphaPulseFallsRisesAndSwitchesOffTheFrameAfterItsLastCycle) {
    auto* image = node->addComponent<platform::Image>();
    image->color = {1, 0.5f, 0.25f, 0.3f};
    auto* tween = node->addComponent<TweenAlpha>([&](TweenAlpha& t) {
        t.graphic = image;
        t.speed = 2;
        t.loop = 1;
    });
    // One frame each: the first start sets full alpha; then steps of 0.25.
    const std::vector<float> alphas = {0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1};
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        h.step();
        EXPECT_FLOAT_EQ(image->color.a, alphas[i]) << "frame " << i + 1;
        EXPECT_TRUE(tween->isOn);
    }
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f) << "only the alpha pulses";
    h.step();
    EXPECT_FALSE(tween->isOn);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    h.step(4);
    EXPECT_FLOAT_EQ(image->color.a, 1) << "an off tween writes nothing";

    // A cycle count kept from the first run would switch the tween off again in this step; instead
    // it falls from 1 to 0.75.
    tween->Launch();
    h.step();
    EXPECT_TRUE(tween->isOn) << "launched again from cycle 0";
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
}

TEST_F(TweenTest, AnAlphaTakesTheImagesColourAsItIsAndResetRestoresFullAlphaOnly) {
    auto* image = node->addComponent<platform::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0.5f};
    auto* tween = node->addComponent<TweenAlpha>([&](TweenAlpha& t) {
        // Set through image rather than graphic, the tween begins at the alpha it finds, not at 1.
        // No speed is given, so the expected step of 0.125 a frame also pins the default speed at
        // 1.
        t.image = image;
        t.minAlpha = 0.25f;
    });
    h.step();
    EXPECT_FLOAT_EQ(image->color.a, 0.375f) << "from the image's own alpha, 0.5, less 0.125";
    h.step();
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    h.step();
    EXPECT_FLOAT_EQ(image->color.a, 0.375f) << "rising from the floor";
    // Switched off first, so that the check below can show that Reset leaves the tween off as well
    // as leaving red, green and blue alone.
    tween->isOn = false;
    tween->Reset();
    EXPECT_EQ(image->color, (platform::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(tween->isOn);
    // The direction survives the reset. Alpha is 1 and the tween was rising, so one frame is spent
    // turning at the top before it falls to 0.875.
    tween->isOn = true;
    h.step();
    EXPECT_FLOAT_EQ(image->color.a, 1)
        << "still rising after the reset: it stays at the top and turns";
    h.step();
    EXPECT_FLOAT_EQ(image->color.a, 0.875f);
}

TEST_F(TweenTest, OnlyAnUnscaledTweenRunsWhilePlayIsFrozen) {
    const struct {
        bool unscaled;
        float timeScale;
        bool turns;
    } cases[] = {{false, 1, true}, {false, 0, false}, {true, 0, true}, {true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unscaled ? "unscaled" : "game time") + " at scale " +
                     std::to_string(c.timeScale));
        // A fresh node for each case starts at angle 0, so the turn of an earlier case cannot add
        // to this one. Two frames at speed 80 make 2 * 10 = 20 degrees.
        Node* spinner = Node::create("Spinner");
        auto* tween = spinner->addComponent<TweenRotate>([&](TweenRotate& t) {
            t.tweenObj = spinner;
            t.speed = 80;
            t.useUnscaledTime = c.unscaled;
        });
        platform::Time::setTimeScale(c.timeScale);
        h.step(2);
        EXPECT_NEAR(spinner->eulerAngles().z, c.turns ? 20 : 0, 1e-3f);
        // Frozen is not finished: a tween held by a time scale of 0 stays on.
        EXPECT_TRUE(tween->isOn);
        platform::Object::destroyImmediate(spinner);
    }
}

TEST_F(TweenTest, ASpinTurnsAtItsSpeedAndNeverCountsACycle) {
    // 72 frames are 9 s, or 90 degrees at speed 10. The next 216 frames add 270 and complete the
    // circle, which reads as 0 again. Were a full turn a cycle, loop = 1 would count it here.
    auto* tween = rotator(10, true);
    tween->loop = 1;
    h.step(72);  // 9 s
    EXPECT_NEAR(node->eulerAngles().z, 90, 1e-2f);
    h.step(3 * 72);
    EXPECT_NEAR(node->eulerAngles().z, 0, 1e-2f);
    EXPECT_TRUE(tween->isOn) << "a spin runs until it is switched off";
}

TEST_F(TweenTest, ASwingTurnsAtItsBoundsAndCountsACycleAtTheTop) {
    auto* tween = rotator(80, false, 20);  // 10 degrees a frame, falling first
    // The bounds are checked after the move and do not clamp it. From 20 the swing falls to 10,
    // past 15, and turns; it then climbs through 20 and 30 to 40, past 35, which completes the
    // cycle. The fifth frame switches it off without turning it.
    tween->minRotZ = 15;
    tween->maxRotZ = 35;
    tween->loop = 1;
    const std::vector<float> angles = {10, 20, 30, 40};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        h.step();
        EXPECT_NEAR(node->eulerAngles().z, angles[i], 1e-2f) << "frame " << i + 1;
        EXPECT_TRUE(tween->isOn);
    }
    h.step();
    EXPECT_FALSE(tween->isOn);
    EXPECT_NEAR(node->eulerAngles().z, 40, 1e-2f);
}

TEST_F(TweenTest, ASwingBoundBelowZeroIsNeverReached) {
    auto* tween = rotator(80, false, 0);
    tween->minRotZ = -10;
    tween->maxRotZ = 30;
    // Three frames tell the two outcomes apart: a swing that turned at -10 would be back at 10 by
    // now, while one that keeps falling is at 330.
    h.step(3);
    EXPECT_NEAR(node->eulerAngles().z, 330, 1e-2f)
        << "read as 350, then 340: never at or below -10";
}

TEST_F(TweenTest, APositionPopUpStaysOnAndATweenWithoutItsNodeDoesNothing) {
    auto* popUp = node->addComponent<TweenPosition>([&](TweenPosition& t) {
        t.tweenObj = node;
        t.loop = 2;
    });
    // With no tweenObj the tween does not fall back on the node it is attached to, whose rotation
    // must stay untouched.
    auto* idle = Node::create("Idle")->addComponent<TweenRotate>();
    h.step(10);
    EXPECT_TRUE(popUp->isOn);
    EXPECT_TRUE(idle->isOn);
    EXPECT_EQ(idle->node()->localRotation(), platform::Quat::identity());
}

TEST(TweenSceneTest, ATweenIsConfiguredFromASceneFile) {
    // The types must be registered before the text is loaded, because the scene names the
    // component by its type string.
    VantorGameEngine::registerTweenTypes();
    platform::Harness h;
    platform::Scene* scene = h.loadSceneText(R"({"nodes": [
      {"name": "Cog", "components": [{"type": "VantorGameEngine.TweenRotate",
        "fields": {"tweenObj": {"node": "Cog"}, "speed": 60, "loop": 3, "useUnscaledTime": true}}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    auto* tween = scene->findRoot("Cog")->getComponent<TweenRotate>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->tweenObj.get(), scene->findRoot("Cog"));
    EXPECT_FLOAT_EQ(tween->speed, 60);
    EXPECT_EQ(tween->loop, 3);
    EXPECT_TRUE(tween->useUnscaledTime);
    // The text leaves this field out, so it shows the default: a tween spins unless told to swing.
    EXPECT_TRUE(tween->loopValue);
}

}  // namespace
