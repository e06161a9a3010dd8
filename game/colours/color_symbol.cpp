/*
 * Polls the followed colour and the player's setting each frame, and touches the renderers only
 * when one of the two differs from what was last applied.
 */
#include "game/colours/color_symbol.h"

#include "game/colours/change_color_portal.h"
#include "game/colours/point.h"
#include "game/menus/settings_drawer.h"
#include "game/racer/control_player.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void ColorSymbol::lateUpdate() {
    // The player may switch the symbols off in the settings drawer.
    const bool visible = Menus::SettingsDrawer::SymbolsShown();
    if (visible != visible_) {
        visible_ = visible;
        for (const auto& renderer : renderers) {
            if (renderer) renderer->setEnabled(visible);
        }
    }
    const int colour = point    ? point->pointColor
                       : portal ? portal->pointColor
                       : racer  ? racer->pointColor
                                : -1;
    // With nothing to follow, colour is -1, which equals the initial shown_, so the renderers keep
    // the material they came with.
    if (colour == shown_) return;
    const std::shared_ptr<platform::Material> symbol = Point::MaterialFor(symbolMaterials, colour);
    // A colour without a symbol leaves the previous one showing. shown_ is not advanced, so the
    // lookup is tried again next frame.
    if (!symbol) return;
    shown_ = colour;
    for (const auto& renderer : renderers) {
        if (renderer) renderer->setSharedMaterial(symbol);
    }
}

void ColorSymbol::reflect(platform::TypeBuilder<ColorSymbol>& type) {
    type.name("VantorGame.ColorSymbol")
        .field("point", &ColorSymbol::point)
        .field("portal", &ColorSymbol::portal)
        .field("racer", &ColorSymbol::racer)
        .field("symbolMaterials", &ColorSymbol::symbolMaterials)
        .field("renderers", &ColorSymbol::renderers);
}

}  // namespace VantorGame
