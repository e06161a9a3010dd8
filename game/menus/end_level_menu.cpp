/*
 * Closes a finished level. Enter settles the place bonus, fills the labels and saves the next
 * level number; Collect adds the level's coins times the score to the save and starts the
 * animation that swaps the Collect button for Next. A finished video adds the level's coins once
 * more, apart from Collect. The amounts live in GameManager, and each change made here to its save
 * data is followed by Save.
 */
#include "game/menus/end_level_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/coin_flight.h"
#include "game/menus/rewarded_video.h"
#include "game/race/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {
namespace {

// Limits only the effects on screen; the sum paid in Collect does not depend on it.
constexpr std::int64_t kMostFlyingCoins = 20;
constexpr double kPayOutSeconds = 2;

void showButton(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->node()->setActive(shown);
}

}  // namespace

void EndLevelMenu::awake() {
    nameID = "EndLevelMenu";
    Page::awake();
}

void EndLevelMenu::Enter() {
    Page::Enter();
    GameManager* game = GameManager::Instance();
    // Has to run before coinsCollected is filled, because a first place's bonus raises the level's
    // coins shown there.
    ShowPlace();
    if (score) score->setText("x" + std::to_string(game->GetScore()));
    if (coins) coins->setText(std::to_string(game->saveDatas().coins));
    if (coinsCollected) coinsCollected->setText(std::to_string(game->nbGolds));
    // The level advances on entry and not on Collect, so leaving without collecting keeps the
    // progress. Each Enter advances it again, so the page must be entered once per finished level.
    game->saveDatas().level = game->saveDatas().NextLevel();
    game->Save();
    showButton(buttonCollect, true);
    if (buttonCollect) buttonCollect->setInteractable(true);
    showButton(buttonNext, false);
}

void EndLevelMenu::ShowPlace() {
    SceneManager* race = SceneManager::Instance.get();
    const bool ranked = race != nullptr && race->RacesRivals();
    if (placeRow) placeRow->setActive(ranked);
    if (!ranked) return;
    const int position = race->GetPlayerPosition();
    const int bonus = race->PayFirstPlaceBonus();
    if (place) {
        // The position counts from 1 while both helpers take an index from 0: a winner at position
        // 1 is passed as 0.
        place->setText(SceneManager::PositionText(position - 1) + " PLACE");
        place->color = race->PositionColor(position - 1);
    }
    if (placeBonus) {
        placeBonus->node()->setActive(bonus > 0);
        placeBonus->setText("+" + std::to_string(bonus));
    }
}

// The back key has no effect on this page.
void EndLevelMenu::BackTrigger() {}

void EndLevelMenu::Collect() {
    // Disabled before paying, so that a second press during the animation cannot add the coins
    // again; Enter enables it for the next level.
    if (buttonCollect) buttonCollect->setInteractable(false);
    GameManager* game = GameManager::Instance();
    // Widened to 64 bits before the product is formed, so a large one does not overflow an int. 12
    // coins at a score of 5 add 60.
    game->saveDatas().AddCoins(std::int64_t{game->nbGolds} * game->GetScore());
    game->Save();
    // The coins are already saved by now, so an animation cut short costs the player nothing.
    startTask(CollectAnimation());
}

platform::Task EndLevelMenu::CollectAnimation() {
    GameManager* game = GameManager::Instance();
    // 12 coins at a score of 5 make 60, cut to 20 flights; 3 at a score of 2 make 6 flights, and
    // zero makes none.
    const auto flying = std::clamp<std::int64_t>(std::int64_t{game->nbGolds} * game->GetScore(), 0,
                                                 kMostFlyingCoins);
    for (int i = 0; i < flying; ++i) {
        if (buttonCollect && gotoCoins)
            launchCoin(*this, buttonCollect->node()->position(), gotoCoins->position());
        // Lets one coin go per frame, so that they form a stream instead of leaving as one.
        co_await platform::wait::nextFrame();
    }
    co_await platform::wait::realSeconds(kPayOutSeconds);
    showButton(buttonCollect, false);
    showButton(buttonNext, true);
    // Until here the label shows the old total, though the save has held the new one since
    // Collect.
    if (coins) coins->setText(std::to_string(GameManager::Instance()->saveDatas().coins));
    VantorGameEngine::SoundManager::Instance()->PlaySound(&coinsSfx);
}

void EndLevelMenu::CollectMoreCoins() {
    // The result may arrive after the page is gone; the reference lets the callback notice and do
    // nothing.
    platform::Ref<EndLevelMenu> self(this);
    showRewardedVideo([self](platform::ShowResult result) {
        if (self) self->OnRetryWithAds(result);
    });
}

void EndLevelMenu::OnRetryWithAds(platform::ShowResult result) {
    // Runs for every result, before the check below, so an unfinished video is cleaned up after as
    // well.
    restoreAfterVideo();
    if (result != platform::ShowResult::Finished) return;
    platform::Log::info("Ads shown");
    GameManager* game = GameManager::Instance();
    // The score does not count here: 12 coins at a score of 5 bring 12, not 60.
    game->saveDatas().AddCoins(game->nbGolds);
    game->Save();
    if (coins) coins->setText(std::to_string(game->saveDatas().coins));
}

void EndLevelMenu::QuitToMain() { GameManager::Instance()->StartQuitToMainMenu(); }

void EndLevelMenu::reflect(platform::TypeBuilder<EndLevelMenu>& type) {
    type.name("VantorGame.Menus.EndLevelMenu")
        .base<Page>()
        .field("coins", &EndLevelMenu::coins)
        .field("coinsCollected", &EndLevelMenu::coinsCollected)
        .field("score", &EndLevelMenu::score)
        .field("buttonCollect", &EndLevelMenu::buttonCollect)
        .field("buttonNext", &EndLevelMenu::buttonNext)
        .field("gotoCoins", &EndLevelMenu::gotoCoins)
        .field("placeRow", &EndLevelMenu::placeRow)
        .field("place", &EndLevelMenu::place)
        .field("placeBonus", &EndLevelMenu::placeBonus)
        .field("coinsSfx", &EndLevelMenu::coinsSfx)
        .operation("Collect", &EndLevelMenu::Collect)
        .operation("CollectMoreCoins", &EndLevelMenu::CollectMoreCoins)
        .operation("QuitToMain", &EndLevelMenu::QuitToMain);
}

}  // namespace VantorGame::Menus
