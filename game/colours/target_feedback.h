#pragma once
// What a player sees and hears when a bullet meets a target, beyond what the rules do: a
// bullet of another colour flashes the target white and pops a small cross over it with a dull
// thud; a break throws a burst of the target's colour and gives the race camera a short, light
// shake, and the break that fills the fever bar a stronger burst besides.

#include "framework/audio/audio_clip_attribute.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "platform/render/particle_system.h"

namespace VantorGame {

class TargetFeedback : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TargetFeedback>& type);

    // Shown over the target for flashTime, and the cross for crossTime, after a wrong colour.
    platform::Ref<platform::Node> flash;
    platform::Ref<platform::Node> cross;
    float flashTime = 0.1f;
    float crossTime = 0.4f;
    VantorGameEngine::AudioClipAttribute wrongColorSfx;
    // Played in the target's colour on a break, and the fever burst too when the break fills
    // the fever bar.
    platform::Ref<platform::ParticleSystem> breakBurst;
    platform::Ref<platform::ParticleSystem> feverBurst;
    // The race camera's shake on a break.
    float shakeForce = 0.8f;
    float shakeTime = 0.12f;

    // A bullet of another colour struck the target.
    void WrongColor();
    // The target broke, showing `color`.
    void Broke(platform::Color color, bool filledFever);

    void onDisable() override;

private:
    platform::Task ShowWrongColor();
    void Hide();

    platform::TaskHandle showing_;
};

}  // namespace VantorGame
