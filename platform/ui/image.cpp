/*
 * Draws a coloured or textured rectangle, whole as one quad or in part through appendFilled, and
 * registers its fields for reflection.
 */
#include "platform/ui/image.h"

#include "platform/core/type_registry.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Image::populate(UiGeometry& out, Color multiply) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect rect = rt->rect();
    const Rect fullUv{0, 0, 1, 1};
    const Color drawn = color * multiply;
    std::vector<UiVertex>& triangles = out.piece(sprite);
    if (type == ImageType::Simple) {
        appendQuad(triangles, rect, fullUv, drawn);
    } else {
        // fillAmount can be set directly, past setFillAmount's clamp; appendFilled clamps it
        // again.
        appendFilled(triangles, rect, fullUv, drawn,
                     {fillMethod, fillOrigin, fillAmount, fillClockwise});
    }
}

void reflect(TypeBuilder<ImageType>& type) {
    // The numbers follow the enum's order; reordering one without the other would pair names with
    // the wrong values.
    type.name("platform.ImageType").values({{"Simple", 0}, {"Filled", 1}});
}

void Image::reflect(TypeBuilder<Image>& type) {
    type.name("platform.Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise);
}

}  // namespace platform
