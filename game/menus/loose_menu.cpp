/*
 * Offers two ways on after a death: a finished video continues the race, and Retry goes back to
 * the main menu. Enter stops the music and writes the cause of death. Both ways hide the popup
 * first and pass the next step to HidePopup as its callback.
 */
#include "game/menus/loose_menu.h"

#include "framework/audio/sound_manager.h"
#include "framework/menu/menu_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/rewarded_video.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void LooseMenu::awake() {
    nameID = "LooseMenu";
    Popup::awake();
}

void LooseMenu::Enter() {
    Popup::Enter();
    // A screen without music of its own resumes what played before; a death silenced the
    // race's, and only the video's result brings it back.
    VantorGameEngine::SoundManager::Instance()->StopMusic();
    if (!causeText) return;
    const SceneManager* race = SceneManager::Instance.get();
    const ControlPlayer* racer = race != nullptr ? race->player.get() : nullptr;
    // Without a race or a racer the line is emptied, so it cannot show the cause of an earlier
    // death.
    causeText->setText(racer != nullptr ? forPlayer(racer->deathCause()) : "");
}

// The back key counts as Retry, so it gives up the race instead of just closing the popup.
void LooseMenu::BackTrigger() { Retry(); }

void LooseMenu::RetryWithAds() {
    // Keeps a late video result from reaching a popup that no longer exists.
    platform::Ref<LooseMenu> self(this);
    showRewardedVideo([self](platform::ShowResult result) {
        if (self) self->OnRetryWithAds(result);
    });
}

void LooseMenu::OnRetryWithAds(platform::ShowResult result) {
    restoreAfterVideo();
    // An unfinished video leaves the popup open, with both choices still there.
    if (result != platform::ShowResult::Finished) return;
    platform::Log::info("Ads shown");
    VantorGameEngine::MenuManager::Instance()->HidePopup(
        this, false, [] { GameManager::Instance()->ContinueRace(); });
}

void LooseMenu::Retry() {
    VantorGameEngine::MenuManager::Instance()->HidePopup(
        this, false, [] { GameManager::Instance()->StartQuitToMainMenu(); });
}

void LooseMenu::reflect(platform::TypeBuilder<LooseMenu>& type) {
    // OnRetryWithAds is not published as an operation; it is reached through the video's callback.
    type.name("VantorGame.Menus.LooseMenu")
        .base<Popup>()
        .field("causeText", &LooseMenu::causeText)
        .operation("RetryWithAds", &LooseMenu::RetryWithAds)
        .operation("Retry", &LooseMenu::Retry);
}

}  // namespace VantorGame::Menus
