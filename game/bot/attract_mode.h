#pragma once
// The attract mode: after a while without input in the main menu (and nothing over it), the
// autoplay bot takes over and plays level after level on a copy of the player's progress; any
// real input (a finger, the mouse, a key, a game pad) hands control straight back, to the main
// menu as the player left it. Lives on a node kept across scene loads, beside the bot.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace VantorGame {

class AutoplayBot;

class AttractMode : public platform::Component {
public:
    // Seconds of real time without input in the main menu before the bot plays.
    float idleSeconds = 30;
    // Start playing at once, on the player's own progress (vantor --autoplay).
    bool playAtOnce = false;
    platform::Ref<AutoplayBot> bot;

    void start() override;
    void update() override;

private:
    void Play();
    [[nodiscard]] static bool realInput();
    [[nodiscard]] static bool mainMenuShowing();

    float idle_ = 0;
};

}  // namespace VantorGame
