/*
 * Turns an image into triangles: the rectangle comes from the RectTransform, the colour from color
 * times multiply, and a partial shape from appendFilled.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace platform {

void Image::populate(UiGeometry& out, Color multiply, float /*pixelsPerUnit*/) const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform there is no rectangle to cover, so nothing is appended.
    if (rt == nullptr) return;
    const Rect rect = rt->rect();
    const Rect fullUv{0, 0, 1, 1};
    const Color drawn = color * multiply;
    std::vector<UiVertex>& triangles = out.piece(sprite);
    if (type == ImageType::Simple) {
        appendQuad(triangles, rect, fullUv, drawn);
    } else {
        appendFilled(triangles, rect, fullUv, drawn,
                     {fillMethod, fillOrigin, fillAmount, fillClockwise});
    }
}

}  // namespace platform
