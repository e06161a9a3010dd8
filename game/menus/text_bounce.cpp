/*
 * Watches a label's text each frame and swells its node for a moment after a change. A further
 * change during a bounce restarts the countdown from the full length.
 */
#include "game/menus/text_bounce.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void TextBounce::lateUpdate() {
    if (!text) return;
    if (!seen_ || text->text != shown_) {
        // The first text the label shows is no change.
        if (seen_) left_ = seconds;
        shown_ = text->text;
        seen_ = true;
    }
    if (left_ <= 0) return;
    left_ = std::max(0.0f, left_ - platform::Time::unscaledDeltaTime());
    const float done = seconds > 0 ? 1 - left_ / seconds : 1;
    // Half a sine wave: with a scale of 1.3 it goes from 1 up to 1.3 halfway and back to 1, where
    // the clamped countdown ends it.
    const float grown = 1 + (scale - 1) * std::sin(done * platform::kPi);
    node()->setLocalScale({grown, grown, 1});
}

void TextBounce::reflect(platform::TypeBuilder<TextBounce>& type) {
    type.name("VantorGame.Menus.TextBounce")
        .field("text", &TextBounce::text)
        .field("scale", &TextBounce::scale, 1.3f)
        .field("seconds", &TextBounce::seconds, 0.3f);
}

}  // namespace VantorGame::Menus
