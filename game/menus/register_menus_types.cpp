#include "game/menus/register_menus_types.h"

#include "game/menus/end_level_menu.h"
#include "game/menus/header.h"
#include "game/menus/header_in_game.h"
#include "game/menus/loose_menu.h"
#include "game/menus/main_menu.h"
#include "game/menus/pause_popup.h"
#include "game/menus/progress_bar.h"
#include "game/menus/settings_drawer.h"
#include "game/menus/video_button.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void registerMenusTypes() {
    auto& registry = platform::TypeRegistry::instance();
    using VantorGameEngine::Menu;
    using VantorGameEngine::Page;
    using VantorGameEngine::Popup;
    registry.component<MainMenu, Page>("VantorGame.Menus.MainMenu")
        .field("levelText", &MainMenu::levelText)
        .field("coinsText", &MainMenu::coinsText)
        .field("settings", &MainMenu::settings)
        .operation("Play", &MainMenu::Play)
        .operation("SwitchSettings", &MainMenu::SwitchSettings)
        .operation("SelectNextPlayer", &MainMenu::SelectNextPlayer)
        .operation("SelectPreviousPlayer", &MainMenu::SelectPreviousPlayer);
    registry.component<HeaderInGame, Page>("VantorGame.Menus.HeaderInGame")
        .field("levelText", &HeaderInGame::levelText)
        .field("nextLevel", &HeaderInGame::nextLevel)
        .field("nbGoldsText", &HeaderInGame::nbGoldsText)
        .field("currentScore", &HeaderInGame::currentScore)
        .field("fillFever", &HeaderInGame::fillFever)
        .field("fillLevel", &HeaderInGame::fillLevel)
        .field("tuto", &HeaderInGame::tuto)
        .field("tutoMove", &HeaderInGame::tutoMove)
        .field("tutoShoot", &HeaderInGame::tutoShoot)
        .field("moveHand", &HeaderInGame::moveHand)
        .field("moveSpeed", &HeaderInGame::moveSpeed)
        .field("startChrono", &HeaderInGame::startChrono)
        .field("feverSfx", &HeaderInGame::feverSfx)
        .operation("Pause", &HeaderInGame::Pause)
        .operation("FeverBonus", &HeaderInGame::FeverBonus);
    registry.component<Header, Menu>("VantorGame.Menus.Header");
    registry.component<EndLevelMenu, Page>("VantorGame.Menus.EndLevelMenu")
        .field("coins", &EndLevelMenu::coins)
        .field("coinsCollected", &EndLevelMenu::coinsCollected)
        .field("score", &EndLevelMenu::score)
        .field("buttonCollect", &EndLevelMenu::buttonCollect)
        .field("buttonNext", &EndLevelMenu::buttonNext)
        .field("gotoCoins", &EndLevelMenu::gotoCoins)
        .field("coinsSfx", &EndLevelMenu::coinsSfx)
        .operation("Collect", &EndLevelMenu::Collect)
        .operation("CollectMoreCoins", &EndLevelMenu::CollectMoreCoins)
        .operation("QuitToMain", &EndLevelMenu::QuitToMain);
    registry.component<LooseMenu, Popup>("VantorGame.Menus.LooseMenu")
        .field("causeText", &LooseMenu::causeText)
        .operation("RetryWithAds", &LooseMenu::RetryWithAds)
        .operation("Retry", &LooseMenu::Retry);
    registry.component<PausePopup, Popup>("VantorGame.Menus.PausePopup")
        .operation("Resume", &PausePopup::Resume)
        .operation("QuitToMainMenu", &PausePopup::QuitToMainMenu);
    registry.component<ProgressBar>("VantorGame.Menus.ProgressBar")
        .field("progressBar", &ProgressBar::progressBar);
    registry.component<VideoButton>("VantorGame.Menus.VideoButton")
        .field("placement", &VideoButton::placement);
    registry.component<SettingsDrawer>("VantorGame.Menus.SettingsDrawer")
        .field("music", &SettingsDrawer::music)
        .field("effects", &SettingsDrawer::effects)
        .field("symbols", &SettingsDrawer::symbols)
        .operation("SetMusic", &SettingsDrawer::SetMusic)
        .operation("SetEffects", &SettingsDrawer::SetEffects)
        .operation("SetSymbols", &SettingsDrawer::SetSymbols);
}

}  // namespace VantorGame::Menus
