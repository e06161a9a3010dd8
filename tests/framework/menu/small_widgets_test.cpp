// The small helpers screens place in their scene data.

#include "framework/menu/animation_callback.h"
#include "framework/menu/particle_auto_disable.h"
#include "menu_fixture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"

namespace VantorGameEngine {
namespace {

// Half a second of emission plus half a second of particle life ends after about 60 frames. At 20
// the effect still emits, and 120 leaves room for the end to be noticed.
TEST_F(MenuTest, AFinishedParticleEffectHidesItsNode) {
    platform::Scenes::create("Effects");
    platform::Node* burst = platform::Node::create("CoinParticles");
    burst->addComponent<platform::ParticleSystem>([](platform::ParticleSystem& particles) {
        // A looping effect would not finish, and its node would stay visible.
        particles.looping = false;
        particles.duration = 0.5f;
        particles.startLifetime = 0.5f;
    });
    burst->addComponent<ParticleAutoDisable>();
    h.step(20);
    EXPECT_TRUE(burst->activeSelf()) << "still emitting";
    EXPECT_TRUE(h.stepUntil([&] { return !burst->activeSelf(); }, 120));
}

TEST_F(MenuTest, FrameActionsRunByIndexAndOtherIndexesAreIgnored) {
    platform::Scenes::create("Anim");
    auto* relay = platform::Node::create("Relay")->addComponent<AnimationCallback>();
    std::vector<int> calls;
    relay->frameActions.resize(2);
    relay->frameActions[0].addListener([&] { calls.push_back(0); });
    relay->frameActions[1].addListener([&] { calls.push_back(1); });
    relay->action.addListener([&] { calls.push_back(9); });
    // With two entries, -1 and 2 lie outside the list and must be skipped without stopping the
    // rest, so 1 and 0 are recorded in call order. The 9 comes from the separate end action.
    for (int frame : {1, -1, 2, 0}) relay->OnFrameAction(frame);
    relay->AnimEnded();
    EXPECT_EQ(calls, (std::vector<int>{1, 0, 9}));
}

}  // namespace
}  // namespace VantorGameEngine
