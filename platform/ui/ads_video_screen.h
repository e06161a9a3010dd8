#pragma once
// Draws the desktop's simulated rewarded video: a full-screen panel over everything with a
// countdown, and a close button once the simulator allows closing, which the keys and pads
// reach too (Enter, Space or A). It watches the
// application's ads service every frame (in real time, so it works while play is frozen) and
// shows itself only while a simulated video is on screen.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class Button;
class Node;
class Text;

class AdsVideoScreen : public Component {
public:
    // Above every screen of the game.
    static constexpr int kSortingOrder = 30000;

    // A persistent node with the screen, made once per application.
    static AdsVideoScreen* install();

    void awake() override;
    void update() override;

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] const Text* countdown() const { return countdown_.get(); }
    [[nodiscard]] const Button* closeButton() const { return close_.get(); }

private:
    Ref<Node> panel_;
    Ref<Text> countdown_;
    Ref<Button> close_;
};

}  // namespace platform
