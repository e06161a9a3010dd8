#include "game/menus/main_menu.h"

#include "game/flow/game_manager.h"
#include "game/race/scene_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void MainMenu::awake() {
    nameID = "MainMenu";
    Page::awake();
}

void MainMenu::Enter() {
    Page::Enter();
    ShowProgress();
}

void MainMenu::ShowProgress() {
    const GameManager::SaveDatas& progress = GameManager::Instance()->saveDatas();
    if (levelText) levelText->setText("LEVEL " + std::to_string(progress.level));
    if (coinsText) coinsText->setText(std::to_string(progress.coins));
}

// The back key does not leave the main menu; it closes the settings drawer when it is open.
void MainMenu::BackTrigger() {
    if (settings && settings->getBool("OPEN")) settings->setBool("OPEN", false);
}

void MainMenu::Play() { GameManager::Instance()->StartLevel(); }

void MainMenu::SwitchSettings() {
    if (settings) settings->setBool("OPEN", !settings->getBool("OPEN"));
}

void MainMenu::SelectNextPlayer() {
    if (SceneManager::Instance) SceneManager::Instance->SelectNextPlayer();
}

void MainMenu::SelectPreviousPlayer() {
    if (SceneManager::Instance) SceneManager::Instance->SelectPreviousPlayer();
}

void MainMenu::reflect(platform::TypeBuilder<MainMenu>& type) {
    type.name("VantorGame.Menus.MainMenu")
        .base<Page>()
        .field("levelText", &MainMenu::levelText)
        .field("coinsText", &MainMenu::coinsText)
        .field("settings", &MainMenu::settings)
        .operation("Play", &MainMenu::Play)
        .operation("SwitchSettings", &MainMenu::SwitchSettings)
        .operation("SelectNextPlayer", &MainMenu::SelectNextPlayer)
        .operation("SelectPreviousPlayer", &MainMenu::SelectPreviousPlayer);
}

}  // namespace VantorGame::Menus
