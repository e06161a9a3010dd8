/*
 * Tracks whether a control is held down and shows its state on a graphic. Pointer events only set
 * a flag; lateUpdate combines it with the interactable state and the focus, so a changed colour or
 * a blocked canvas group shows without any notification.
 */
#include "platform/ui/selectable.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace platform {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::stateAt(*node()).interactable;
}

bool Selectable::hasFocus() const {
    const EventSystem* events = EventSystem::current();
    return events != nullptr && events->focused() == this && isInteractable();
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onDisable() {
    // Forgets the press, so a control disabled while held does not come back pressed.
    pressed_ = false;
    if (Graphic* graphic = targetGraphic.get()) graphic->setFocusFrame(false);
}

void Selectable::lateUpdate() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) return;
    // Disabled wins over pressed: a control blocked in the middle of a press shows disabledColor
    // even though the flag is still set.
    graphic->setTint(!isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
    graphic->setFocusFrame(hasFocus());
}

// A press that begins while the control is not interactable does not count, even if it becomes
// interactable before the release.
void Selectable::onPointerDown(const PointerEventData& /*event*/) { pressed_ = isInteractable(); }

void Selectable::onPointerUp(const PointerEventData& /*event*/) { pressed_ = false; }

void Selectable::reflect(TypeBuilder<Selectable>& type) {
    type.name("platform.Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .operation("SetInteractable", &Selectable::setInteractable);
}

}  // namespace platform
