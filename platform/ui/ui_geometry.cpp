/*
 * Appends UI triangles to vertex lists and groups the lists into pieces by texture. A caller asks
 * for a texture's piece and hands its list to the append functions, which add six vertices for
 * each quad. A counter tells how many pieces are in use, so clearing resets the counter while the
 * pieces keep their storage.
 */
#include "platform/ui/ui_geometry.h"

namespace platform {
namespace {

// In the element's own units, which are the reference screen's pixels on a canvas.
constexpr float kFocusBand = 12;
constexpr float kFocusEdge = 6;
constexpr Color kFocusBandColor{1, 1, 1, 1};
constexpr Color kFocusEdgeColor{0.106f, 0.133f, 0.2f, 1};  // the screens' dark blue, #1B2233

Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A band `width` wide around the outside of `inner`.
void appendFrame(std::vector<UiVertex>& out, const Rect& inner, float width, Color color) {
    // The top and bottom strips take the corners and the sides only the inner height, so a
    // half-transparent band is not blended twice anywhere.
    const Rect outer = grown(inner, width);
    const Rect none{};
    appendQuad(out, {outer.x, outer.y, outer.width, width}, none, color);
    appendQuad(out, {outer.x, inner.y + inner.height, outer.width, width}, none, color);
    appendQuad(out, {outer.x, inner.y, width, inner.height}, none, color);
    appendQuad(out, {inner.x + inner.width, inner.y, width, inner.height}, none, color);
}

}  // namespace

std::vector<UiVertex>& UiGeometry::piece(const std::shared_ptr<Texture>& texture) {
    // Only the latest piece is compared, which keeps the drawing order: textures A, B, A give
    // three pieces.
    if (used_ > 0 && pieces_[used_ - 1].texture == texture) return pieces_[used_ - 1].triangles;
    if (used_ == pieces_.size()) pieces_.emplace_back();
    UiPiece& next = pieces_[used_++];
    next.texture = texture;
    // A reused piece still holds its old triangles.
    next.triangles.clear();
    return next.triangles;
}

void appendQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color) {
    const UiVertex bl{rect.min(), uv.min(), color};
    const UiVertex tr{rect.max(), uv.max(), color};
    const UiVertex tl{{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, color};
    const UiVertex br{{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, color};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

void appendFocusFrame(std::vector<UiVertex>& out, const Rect& rect, float alpha) {
    const Color fade{1, 1, 1, alpha};
    appendFrame(out, rect, kFocusBand, kFocusBandColor * fade);
    // Starts where the band ends, covering 12 to 18 units outside `rect`.
    appendFrame(out, grown(rect, kFocusBand), kFocusEdge, kFocusEdgeColor * fade);
}

}  // namespace platform
