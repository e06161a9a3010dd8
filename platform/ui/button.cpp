/*
 * Clicks and key or pad presses share one path, onSubmit, which runs the action list only while
 * the control is interactable.
 */
#include "platform/ui/button.h"

#include "platform/core/type_registry.h"

namespace platform {

void Button::onPointerClick(const PointerEventData& /*event*/) { onSubmit(); }

void Button::onSubmit() {
    if (isInteractable()) onClick.invoke();
}

void Button::reflect(TypeBuilder<Button>& type) {
    type.name("platform.Button").base<Selectable>().field("onClick", &Button::onClick);
}

}  // namespace platform
