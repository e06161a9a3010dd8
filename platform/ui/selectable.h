#pragma once
// Base of the controls: whether it answers the pointer, the tint its graphic shows for normal,
// pressed and disabled, and the frame it shows while it has the keyboard and pad focus. It
// answers only while it, and every canvas group above it, is interactable.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void reflect(TypeBuilder<Selectable>& type);

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the node's own graphic
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    [[nodiscard]] bool isInteractable() const;
    void setInteractable(bool value) { interactable = value; }
    [[nodiscard]] bool isPressed() const { return pressed_; }
    // The current event system's focus is on this control, which can take it.
    [[nodiscard]] bool hasFocus() const;

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;
    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

private:
    bool pressed_ = false;
};

}  // namespace platform
