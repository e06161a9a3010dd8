/*
 * Reports a change of the UI elements whenever a graphic is enabled or disabled, and registers the
 * colour and raycast fields that the kinds of graphic share.
 */
#include "platform/ui/graphic.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_elements.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

void Graphic::onEnable() { uiElementsChanged(); }

void Graphic::onDisable() { uiElementsChanged(); }

void Graphic::reflect(TypeBuilder<Graphic>& type) {
    type.name("platform.Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform
