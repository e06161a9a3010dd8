#include "platform/ui/selectable.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::stateAt(*node()).interactable;
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::lateUpdate() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) return;
    graphic->setTint(!isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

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
