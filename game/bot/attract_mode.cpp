/*
 * Each update looks for real input first. If there is some, the idle time goes back to 0 and a
 * playing bot is switched off before the player's progress is returned. If there is none, time in
 * the bare main menu adds up until the bot is started on a copy of the progress.
 */
#include "game/bot/attract_mode.h"

#include "framework/menu/menu_manager.h"
#include "game/bot/autoplay_bot.h"
#include "game/bot/menu_finger.h"
#include "game/flow/game_manager.h"
#include "game/menus/main_menu.h"
#include "platform/core/find_objects.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace VantorGame {

void AttractMode::start() {
    if (!bot) return;
    // Asked for (vantor --autoplay), the bot plays the player's own game and its levels count;
    // taking over an idle menu, it plays on a copy.
    bot->setEnabled(playAtOnce);
}

void AttractMode::Play() {
    // The copy comes first, so the bot does not start on the player's own progress.
    GameManager::Instance()->PlayOnACopyOfTheProgress();
    bot->setEnabled(true);
}

bool AttractMode::realInput() {
    for (const platform::Touch& touch : platform::Input::touches()) {
        // The bot's own touches arrive among the real ones; counted as input, they would switch it
        // off as soon as it touched the screen.
        if (touch.fingerId != AutoplayBot::kFingerId && touch.fingerId != MenuFinger::kFingerId)
            return true;
    }
    for (const platform::KeyCode key :
         {platform::KeyCode::Space, platform::KeyCode::LeftArrow, platform::KeyCode::RightArrow,
          platform::KeyCode::UpArrow, platform::KeyCode::DownArrow, platform::KeyCode::Tab,
          platform::KeyCode::Escape, platform::KeyCode::Return, platform::KeyCode::P}) {
        if (platform::Input::getKey(key)) return true;
    }
    for (int i = 0; i < platform::kPadButtonCount; ++i) {
        if (platform::Input::getButton(static_cast<platform::PadButton>(i))) return true;
    }
    for (int i = 0; i < platform::kPadAxisCount; ++i) {
        if (platform::Input::getAxis(static_cast<platform::PadAxis>(i)) != 0) return true;
    }
    return false;
}

// With nothing over it: a popup there (the daily gift) waits for the player.
bool AttractMode::mainMenuShowing() {
    const auto* menu = platform::findFirstObjectOfType<Menus::MainMenu>();
    return menu != nullptr && menu->isActiveAndEnabled() &&
           VantorGameEngine::MenuManager::Instance()->StackPopup.empty();
}

void AttractMode::update() {
    if (!bot) return;
    if (realInput()) {
        idle_ = 0;
        if (bot->enabled()) {
            bot->setEnabled(false);
            GameManager::Instance()->GiveTheProgressBack();
        }
        return;
    }
    if (bot->enabled()) return;
    // Leaving the bare menu loses the time gathered: after 20 seconds, a popup sets it to 0, and
    // the full 30 are needed again once it closes.
    idle_ = mainMenuShowing() ? idle_ + platform::Time::unscaledDeltaTime() : 0;
    if (idle_ >= idleSeconds) Play();
}

}  // namespace VantorGame
