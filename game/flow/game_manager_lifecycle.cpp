#include <cstdio>

#include "framework/audio/sound_manager.h"
#include "framework/menu/menu_manager.h"
#include "framework/services/ads_manager_platform_impl.h"
#include "game/flow/game_manager.h"
#include "game/menus/main_menu.h"
#include "game/menus/progress_bar.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/asset_cache.h"
#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace VantorGame {
namespace {

using platform::Log;
using platform::Scenes;
using platform::Time;
using VantorGameEngine::MenuManager;

constexpr const char* kEntryScene = "entryScene";
constexpr const char* kLoadingScene = "Loading";

// None while no level scene is loaded (the race manager belongs to it).
SceneManager* race() { return SceneManager::Instance.get(); }

// Null when no race manager exists or when it has no player, so callers test the result before
// use.
ControlPlayer* racer() {
    SceneManager* manager = race();
    return manager != nullptr ? manager->player.get() : nullptr;
}

void disableRacer() {
    if (ControlPlayer* player = racer()) player->setEnabled(false);
}

}  // namespace

std::string GameManager::LevelSceneName() const {
    // Levels beyond the last scene reuse that scene: level 7 with maxSceneCreated at 5 gives
    // "Level_005".
    const int number = std::min(_saveDatas.level, maxSceneCreated);
    char name[24];
    std::snprintf(name, sizeof name, "Level_%03d", number);
    return name;
}

void GameManager::start() { startTask(FirstStart()); }

platform::Task GameManager::FirstStart() {
    Log::info("Start GameManager");
    co_await platform::wait::nextFrame();
    SetupNotifications();
    // Started here, not by the main menu: a game opened straight on a level scene never
    // shows it, and its lose popup's video would never be ready.
    VantorGameEngine::AdsManager_PlatformImpl* ads =
        VantorGameEngine::AdsManager_PlatformImpl::Instance();
    if (!ads->IsInitialized()) ads->Initialize();
    const double startTime = Time::realtimeSinceStartup();
    platform::Ref<Menus::ProgressBar> progress =
        platform::findFirstObjectOfType<Menus::ProgressBar>();
    if (!progress) {
        StartLevel();
    } else {
        const std::string levelScene = LevelSceneName();
        if (!Scenes::isLoaded(levelScene)) {
            auto load = Scenes::loadAsync(levelScene, platform::LoadSceneMode::Additive);
            if (progress->progressBar) progress->progressBar->setFillAmount(0);
            // A missing level scene is logged by the loader; the menus still come up.
            while (load && !load->isDone()) {
                if (progress && progress->progressBar)
                    progress->progressBar->setFillAmount(load->progress());
                co_await platform::wait::nextFrame();
            }
            Scenes::setActiveScene(Scenes::byName(levelScene));
        }
        // The load's last report comes before it is done.
        if (progress && progress->progressBar) progress->progressBar->setFillAmount(1);
        (void)Scenes::unloadAsync(kEntryScene);
        const double elapsed = Time::realtimeSinceStartup() - startTime;
        if (elapsed < splashDuration) co_await platform::wait::seconds(splashDuration - elapsed);
    }
    MenuManager::Instance()->ShowMenu("MainMenu", [progress] {
        if (progress && progress->node()->parent()) progress->node()->parent()->setActive(false);
    });
}

void GameManager::StartLevel() {
    nbGolds = 0;
    raceContinues_ = false;
    if (SceneManager* manager = race()) manager->PrepareToRace();
    Time::setTimeScale(0);
    nbFever = 0;
    MenuManager::Instance()->ShowMenu("HeaderInGame", [this] {
        hud = dynamic_cast<Menus::HeaderInGame*>(MenuManager::Instance()->CurrentMenu.get());
        if (hud) {
            if (hud->nbGoldsText) hud->nbGoldsText->setText("x0");
            if (hud->fillLevel) hud->fillLevel->setFillAmount(0);
            if (hud->startChrono) {
                hud->startChrono->setEnabled(true);
                hud->startChrono->setText("READY!");
            }
        }
        Time::setTimeScale(1);
        timerStartChrono = 2;
        levelStarted = true;
        canPauseGame = true;
    });
}

void GameManager::update() {
    // The race's music ducks under the countdown, the first and each after a continue.
    const bool countingDown = levelStarted && timerStartChrono > 0;
    if (countingDown != musicDucked_) {
        musicDucked_ = countingDown;
        VantorGameEngine::SoundManager::Instance()->DuckMusic(countingDown);
    }
    if (levelStarted && timerStartChrono > 0) {
        const float before = timerStartChrono;
        timerStartChrono -= Time::deltaTime();
        if (before > 1 && timerStartChrono <= 1 && hud && hud->startChrono)
            hud->startChrono->setText("GOOO!");
        if (timerStartChrono <= 0) {
            if (hud && hud->startChrono) hud->startChrono->setEnabled(false);
            if (SceneManager* manager = race()) {
                // A continue brings the track back whether or not the board was hit.
                if (raceContinues_) {
                    manager->ContinueRace();
                } else {
                    manager->StartRace();
                }
            }
            raceContinues_ = false;
        }
    }
    const bool pauseAsked = platform::Input::getKeyDown(platform::KeyCode::P) ||
                            platform::Input::getButtonDown(platform::PadButton::Start);
    if (pauseAsked && Time::timeScale() != 0) Pause(true);
}

void GameManager::Pause(bool _pause) {
    // Guards both directions: outside a running level, Pause(false) does not restore the time
    // scale either.
    if (!levelStarted || !canPauseGame) return;
    if (_pause) {
        Time::setTimeScale(0);
        MenuManager::Instance()->ShowPopup("PausePopup");
    } else {
        Time::setTimeScale(1);
    }
}

void GameManager::onApplicationPause(bool paused) {
    // Only going to the background acts. Coming back leaves the game paused until something calls
    // Pause(false).
    if (paused && Time::timeScale() != 0) Pause(true);
}

void GameManager::onApplicationFocus(bool focused) {
    if (focused) {
        RescheduleReminders();
    } else {
        // A desktop window that loses focus is a phone game sent to the background.
        onApplicationPause(true);
    }
}

void GameManager::ContinueRace() {
    levelStarted = true;
    timerStartChrono = 2;
    raceContinues_ = true;
    // Dying forbade pausing; the continued race may be paused like any other.
    canPauseGame = true;
    Time::setTimeScale(1);
    if (ControlPlayer* player = racer()) player->ReturnToLastGoodPosition();
    if (hud && hud->startChrono) {
        hud->startChrono->setEnabled(true);
        hud->startChrono->setText("READY!");
    }
}

void GameManager::PlayerLoose() {
    Log::info("Loose");
    levelStarted = false;
    // Ends a countdown still in progress, so a later ContinueRace begins again from a full 2
    // seconds.
    timerStartChrono = 0;
    disableRacer();
}

void GameManager::EndOfLevel() {
    Log::info("End Of Level");
    levelStarted = false;
    timerStartChrono = 0;
    if (ControlPlayer* player = racer(); player && player->characterAnimator) {
        player->characterAnimator->setBool("RUN", false);
        player->characterAnimator->setBool("SHOOT", false);
    }
    disableRacer();
    MenuManager* menus = MenuManager::Instance();
    // Hiding with nothing shown is an error of its own.
    if (!menus->StackPopup.empty()) menus->HidePopup();
    menus->ShowMenu("EndLevelMenu");
}

platform::Task GameManager::QuitToMainMenu() {
    if (reloadingLevel_) co_return;
    reloadingLevel_ = true;
    Scenes::load(kLoadingScene, platform::LoadSceneMode::Additive);
    auto unload = Scenes::unloadAsync(Scenes::activeScene());
    while (unload && !unload->isDone()) co_await platform::wait::nextFrame();
    const std::string levelScene = LevelSceneName();
    co_await platform::wait::nextFrame();
    Scenes::load(levelScene, platform::LoadSceneMode::Additive);
    co_await platform::wait::nextFrame();
    platform::AssetCache::instance().unloadUnused();
    Scenes::setActiveScene(Scenes::byName(levelScene));
    (void)Scenes::unloadAsync(kLoadingScene);
    if (SceneManager* manager = race()) manager->WaitToStart();
    Time::setTimeScale(1);
    MenuManager::Instance()->ShowMenu("MainMenu");
    reloadingLevel_ = false;
}

void GameManager::StartQuitToMainMenu() { startTask(QuitToMainMenu()); }

void GameManager::PlayOnACopyOfTheProgress() {
    if (!playersProgress_) playersProgress_ = _saveDatas;
}

void GameManager::GiveTheProgressBack() {
    if (playersProgress_) startTask(HandBack());
}

platform::Task GameManager::HandBack() {
    // Nobody steers any more: the race stops where it is.
    levelStarted = false;
    timerStartChrono = 0;
    disableRacer();
    MenuManager* menus = MenuManager::Instance();
    // A change of screen or a reload the bot set off runs to its end first.
    co_await platform::wait::until(
        [this, menus] { return !menus->isInMenuTransition && !reloadingLevel_; });
    const bool onMainMenu = dynamic_cast<Menus::MainMenu*>(menus->CurrentMenu.get()) != nullptr &&
                            menus->StackPopup.empty();
    const bool changed = !(_saveDatas == *playersProgress_);
    _saveDatas = *playersProgress_;
    if (!onMainMenu || changed) {
        if (!menus->StackPopup.empty()) {
            bool hidden = false;
            menus->HidePopup(nullptr, true, [&hidden] { hidden = true; });
            co_await platform::wait::until([&hidden] { return hidden; });
        }
        // The screens going away take no more taps.
        menus->LockMenu();
        if (reloadingLevel_) {
            co_await platform::wait::until([this] { return !reloadingLevel_; });
        } else {
            co_await QuitToMainMenu();
        }
        // Whatever a last tap on the bot's screens changed goes too.
        _saveDatas = *playersProgress_;
        // A main menu that stayed up does not enter again.
        if (auto* mainMenu = dynamic_cast<Menus::MainMenu*>(menus->GetMenu("MainMenu")))
            mainMenu->ShowProgress();
    }
    playersProgress_.reset();
}

}  // namespace VantorGame
