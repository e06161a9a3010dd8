/*
 * Publishes the bar's image under a field name and adds no behaviour of its own.
 */
#include "game/menus/progress_bar.h"

#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void ProgressBar::reflect(platform::TypeBuilder<ProgressBar>& type) {
    type.name("VantorGame.Menus.ProgressBar").field("progressBar", &ProgressBar::progressBar);
}

}  // namespace VantorGame::Menus
