/*
 * Runs the click listeners, or ignores the click while the button is not interactable.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::onPointerClick(const PointerEventData& /*event*/) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace platform
