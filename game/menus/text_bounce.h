#pragma once
// A label that bounces, growing and settling back in a moment, each time its text changes:
// the player's place as it rises or falls.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace VantorGame::Menus {

class TextBounce : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TextBounce>& type);

    platform::Ref<platform::Text> text;
    // The largest scale of the bounce, and how long it lasts in real seconds.
    float scale = 1.3f;
    float seconds = 0.3f;

    void lateUpdate() override;

private:
    std::string shown_;
    bool seen_ = false;
    float left_ = 0;
};

}  // namespace VantorGame::Menus
