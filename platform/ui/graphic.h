#pragma once
// Base of every UI element that draws: its colour, whether it catches the pointer, and a tint
// and a focus frame that a button or toggle lays over it to show its state.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_geometry.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    static void reflect(TypeBuilder<Graphic>& type);

    Color color;
    bool raycastTarget = true;

    [[nodiscard]] Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // A frame around the element: the control it shows has the keyboard and pad focus.
    [[nodiscard]] bool focusFrame() const { return focusFrame_; }
    void setFocusFrame(bool shown) { focusFrame_ = shown; }
    [[nodiscard]] RectTransform* rectTransform() const;

    // Appends this element's triangles in its own units; `multiply` is the tint and the canvas
    // groups' alpha.
    virtual void populate(UiGeometry& out, Color multiply) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    Color tint_;
    bool focusFrame_ = false;
};

}  // namespace platform
