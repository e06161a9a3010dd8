#include "platform/ui/ui_geometry.h"

namespace platform {

std::vector<UiVertex>& UiGeometry::piece(const std::shared_ptr<Texture>& texture) {
    if (pieces_.empty() || pieces_.back().texture != texture) pieces_.push_back({texture, {}});
    return pieces_.back().triangles;
}

void appendQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color) {
    const UiVertex bl{rect.min(), uv.min(), color};
    const UiVertex tr{rect.max(), uv.max(), color};
    const UiVertex tl{{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, color};
    const UiVertex br{{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, color};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace platform
