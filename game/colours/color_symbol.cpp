#include "game/colours/color_symbol.h"

#include "game/colours/change_color_portal.h"
#include "game/colours/point.h"
#include "game/racer/control_player.h"

namespace VantorGame {

void ColorSymbol::lateUpdate() {
    const int colour = point    ? point->pointColor
                       : portal ? portal->pointColor
                       : racer  ? racer->pointColor
                                : -1;
    if (colour == shown_ || colour < 0 || static_cast<std::size_t>(colour) >= symbolMaterials.size()) return;
    shown_ = colour;
    for (const auto& renderer : renderers) {
        if (renderer) renderer->setSharedMaterial(symbolMaterials[static_cast<std::size_t>(colour)]);
    }
}

}  // namespace VantorGame
