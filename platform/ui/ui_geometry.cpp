/*
 * Gathers triangles into pieces by texture and builds quads for them.
 */
#include "platform/ui/ui_geometry.h"

namespace platform {

std::vector<UiVertex>& UiGeometry::piece(const std::shared_ptr<Texture>& texture) {
    // Only the last piece can be continued, since joining an earlier one would alter the drawing
    // order: textures A, B, A make three pieces.
    if (used_ > 0 && pieces_[used_ - 1].texture == texture) return pieces_[used_ - 1].triangles;
    // Pieces beyond used_ are reused before the list grows.
    if (used_ == pieces_.size()) pieces_.emplace_back();
    UiPiece& next = pieces_[used_++];
    next.texture = texture;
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

}  // namespace platform
