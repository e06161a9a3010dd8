/*
 * Projects two opposite corners of a UI rectangle and returns the span between them.
 */
#include "framework/menu/screen_utility.h"

#include "platform/core/node.h"

namespace VantorGameEngine {

platform::Rect ScreenUtility::RectTransformToScreenSpace(platform::RectTransform& transform,
                                                         const platform::Camera* cam) {
    if (cam == nullptr) cam = platform::Camera::main();
    const platform::Vec3 p = transform.node()->position();
    const platform::Rect r = transform.rect();
    const platform::Vec3 k = transform.node()->lossyScale();
    // The rectangle is relative to the node, so scale applies before the position is added: x -50,
    // width 100, scale 2 and node x 300 give 200 and 400.
    const platform::Vec3 lower{p.x + r.x * k.x, p.y + r.y * k.y, 0};
    const platform::Vec3 upper{p.x + (r.x + r.width) * k.x, p.y + (r.y + r.height) * k.y, 0};
    const platform::Vec3 a = cam != nullptr ? cam->worldToScreenPoint(lower) : lower;
    const platform::Vec3 b = cam != nullptr ? cam->worldToScreenPoint(upper) : upper;
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace VantorGameEngine
