/*
 * Runs the page between levels on state held elsewhere: progress in GameManager, worn items in
 * ShopManager, the runner in the race scene. ShowProgress redraws the labels on entry, after a
 * change of character and after a daily gift is claimed. ShowTrail sets up the looping bullet,
 * update keeps it at the runner and Leave hides it. Once the opening animation ends, the daily
 * gift may be put over the page.
 */
#include "game/menus/main_menu.h"

#include "framework/menu/menu_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/trail_showcase.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "game/shop/shop_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {
namespace {

// Asked anew at each use, so the loop follows a change of runner or of scene; null when there is
// no race or no player.
platform::Node* chosenRunner() {
    SceneManager* race = SceneManager::Instance.get();
    return race != nullptr && race->player ? race->player->node() : nullptr;
}

}  // namespace

void MainMenu::awake() {
    nameID = "MainMenu";
    Page::awake();
}

void MainMenu::Enter() {
    Page::Enter();
    ShowProgress();
    ShowTrail();
}

void MainMenu::Leave() {
    Page::Leave();
    // The loop is not a child of the page, so it would stay visible if it were not hidden here.
    if (trail_) trail_->node()->setActive(false);
}

void MainMenu::ShowProgress() {
    const GameManager::SaveDatas& progress = GameManager::Instance()->saveDatas();
    if (levelText) levelText->setText("LEVEL " + std::to_string(progress.level));
    if (coinsText) coinsText->setText(std::to_string(progress.coins));
    const ShopManager& shop = *ShopManager::Instance();
    if (runnerName) runnerName->setText(shop.WornRunner() ? shop.WornRunner()->name : "");
    // With nothing worn the label is emptied, so no earlier name stays on screen.
    if (trailName) trailName->setText(shop.WornTrail() ? shop.WornTrail()->name + " TRAIL" : "");
    if (shopBadge) shopBadge->setActive(shop.SomethingNewAffordable());
}

void MainMenu::ShowTrail() {
    const ShopItem* worn = ShopManager::Instance()->WornTrail();
    // Returning here leaves a loop from an earlier showing hidden, as Leave left it.
    if (!trailBall || worn == nullptr) return;
    // The loop lives in the level scene, beside the runner, and goes with it.
    if (!trail_) {
        // Built again whenever trail_ has become empty, which happens when the scene takes the
        // loop away.
        platform::Node* loop = platform::Node::create("Trail Showcase");
        loop->setEulerAngles({0, 90, 0});
        trail_ = loop->addComponent<TrailShowcase>();
        // As fast round as in the shop, on a loop of its own size.
        const float turn = trail_->speed / trail_->radius;
        // Speed over radius is the turning rate, and it must be read before the radius changes. A
        // speed of 6 on a radius of 2 turns at 3 per second; on a radius of 1.3 that needs a speed
        // of 3.9.
        trail_->radius = trailRadius;
        trail_->speed = turn * trailRadius;
    }
    trail_->node()->setActive(true);
    trail_->Show(*trailBall, worn->prefab);
    // Places the loop at the runner right away, so it is not seen at an old position first.
    update();
}

void MainMenu::update() {
    if (!trail_) return;
    // Without a runner the loop stays where it was last put.
    if (const platform::Node* runner = chosenRunner())
        trail_->node()->setPosition(runner->position() + trailAround);
}

void MainMenu::AnimationOpenEnded() {
    Page::AnimationOpenEnded();
    if (giftOffered_) return;
    // Set before the checks below, so this page object has one chance to offer the gift: if it is
    // ruled out or not due now, later openings do not ask again.
    giftOffered_ = true;
    const GameManager& game = *GameManager::Instance();
    if (GameManager::BotAtTheControls() || game.PlaysOnACopy()) return;
    if (ShopManager::Instance()->GiftDue())
        VantorGameEngine::MenuManager::Instance()->ShowPopup("DailyGiftPopup");
}

// The back key does not leave the main menu; it closes the settings drawer when it is open.
void MainMenu::BackTrigger() {
    if (settings && settings->getBool("OPEN")) settings->setBool("OPEN", false);
}

void MainMenu::Play() { GameManager::Instance()->StartLevel(); }

// The drawer's state lives in the animator's "OPEN" flag alone, which BackTrigger reads too, so
// the two cannot disagree.
void MainMenu::SwitchSettings() {
    if (settings) settings->setBool("OPEN", !settings->getBool("OPEN"));
}

void MainMenu::SelectNextPlayer() {
    // The race switches the runner first; ShowProgress follows so that the labels read the new
    // choice. Without a race the labels are merely redrawn.
    if (SceneManager::Instance) SceneManager::Instance->SelectNextPlayer();
    ShowProgress();
}

void MainMenu::SelectPreviousPlayer() {
    if (SceneManager::Instance) SceneManager::Instance->SelectPreviousPlayer();
    ShowProgress();
}

void MainMenu::OpenShop() {
    // A press before the page is ready is ignored.
    if (isReady) VantorGameEngine::MenuManager::Instance()->ShowMenu("ShopMenu");
}

void MainMenu::reflect(platform::TypeBuilder<MainMenu>& type) {
    // The defaults of trailAround and trailRadius repeat the header's initial values; change both
    // places together.
    type.name("VantorGame.Menus.MainMenu")
        .base<Page>()
        .field("levelText", &MainMenu::levelText)
        .field("coinsText", &MainMenu::coinsText)
        .field("settings", &MainMenu::settings)
        .field("runnerName", &MainMenu::runnerName)
        .field("trailName", &MainMenu::trailName)
        .field("shopBadge", &MainMenu::shopBadge)
        .field("trailBall", &MainMenu::trailBall)
        .field("trailAround", &MainMenu::trailAround, platform::Vec3{-0.6f, 1.2f, 0})
        .field("trailRadius", &MainMenu::trailRadius, 1.3f)
        .operation("Play", &MainMenu::Play)
        .operation("SwitchSettings", &MainMenu::SwitchSettings)
        .operation("SelectNextPlayer", &MainMenu::SelectNextPlayer)
        .operation("SelectPreviousPlayer", &MainMenu::SelectPreviousPlayer)
        .operation("OpenShop", &MainMenu::OpenShop);
}

}  // namespace VantorGame::Menus
