/*
 * Keeps each learned move as an integer in the preferences, any value but 0 meaning learned.
 */
#include "game/race/learned_moves.h"

#include "game/flow/game_manager.h"
#include "platform/services/preferences.h"

namespace VantorGame::LearnedMoves {

namespace {

bool has(const char* key) { return platform::Preferences::current().getInt(key) != 0; }

void learn(const char* key) {
    // A known move returns early, so hiding a hint again does not save the preferences again.
    if (has(key) || GameManager::Instance()->PlaysOnACopy()) return;
    platform::Preferences& preferences = platform::Preferences::current();
    preferences.setInt(key, 1);
    preferences.save();
}

}  // namespace

bool HasSlid() { return has(kSlideKey); }
bool HasShot() { return has(kShootKey); }
void Slid() { learn(kSlideKey); }
void Shot() { learn(kShootKey); }

}  // namespace VantorGame::LearnedMoves
