/*
 * Hands the menu component types to the shared type registry in a single call.
 */
#include "game/menus/register_menus_types.h"

#include "game/menus/countdown_title.h"
#include "game/menus/daily_gift_popup.h"
#include "game/menus/end_level_menu.h"
#include "game/menus/header.h"
#include "game/menus/header_in_game.h"
#include "game/menus/loose_menu.h"
#include "game/menus/main_menu.h"
#include "game/menus/pause_popup.h"
#include "game/menus/progress_bar.h"
#include "game/menus/settings_drawer.h"
#include "game/menus/shop_card.h"
#include "game/menus/shop_menu.h"
#include "game/menus/shop_stage.h"
#include "game/menus/text_bounce.h"
#include "game/menus/trail_showcase.h"
#include "game/menus/video_button.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

// Each add takes the component as a template argument, so a new menu component needs its header
// included above as well as its own line here. ShopMenu, ShopCard, ShopStage and TrailShowcase
// work as a group: the shop page looks up the card and stage components on nodes it instantiates
// from prefabs.
void registerMenusTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<MainMenu>();
    registry.add<HeaderInGame>();
    registry.add<Header>();
    registry.add<EndLevelMenu>();
    registry.add<LooseMenu>();
    registry.add<PausePopup>();
    registry.add<ProgressBar>();
    registry.add<VideoButton>();
    registry.add<SettingsDrawer>();
    registry.add<CountdownTitle>();
    registry.add<ShopMenu>();
    registry.add<ShopCard>();
    registry.add<ShopStage>();
    registry.add<TrailShowcase>();
    registry.add<DailyGiftPopup>();
    registry.add<TextBounce>();
}

}  // namespace VantorGame::Menus
