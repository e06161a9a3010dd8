/*
 * Reads and writes the player's switches straight from the preferences, keeping no copy in the
 * drawer. Opening state flows from the preferences to the toggles in start; a toggle's change
 * flows back through its setter, which stores it first and then applies it where something must
 * react at once. The static readers need no drawer instance.
 */
#include "game/menus/settings_drawer.h"

#include "framework/audio/sound_manager.h"
#include "platform/core/application.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/services/preferences.h"

namespace VantorGame::Menus {
namespace {

// A key that was never stored reads as 1, so on; a stored value other than 1 reads as off.
bool isOn(const char* key) { return platform::Preferences::current().getInt(key, 1) == 1; }

// Saves at each change, and ignores the outcome, so a failed save does not stop the setting from
// being applied.
void store(const char* key, bool on) {
    platform::Preferences& preferences = platform::Preferences::current();
    preferences.setInt(key, on ? 1 : 0);
    (void)preferences.save();
}

}  // namespace

bool SettingsDrawer::SymbolsShown() { return isOn(kSymbolsKey); }

bool SettingsDrawer::RivalsOn() { return isOn(kRivalsKey); }

void SettingsDrawer::ApplyQuality() {
    platform::Application* app = platform::Application::current();
    auto* renderer = app != nullptr ? app->system<platform::RenderSystem>() : nullptr;
    if (renderer == nullptr) return;
    renderer->renderScale().setMode(isOn(kAutoQualityKey) ? platform::RenderScaleMode::Auto
                                                          : platform::RenderScaleMode::Full);
}

void SettingsDrawer::start() {
    // Set without notifying, since the bound setters would otherwise store every value again and
    // start or stop the music.
    if (music) music->setIsOnWithoutNotify(isOn(kMusicKey));
    if (effects) effects->setIsOnWithoutNotify(isOn(kEffectsKey));
    if (symbols) symbols->setIsOnWithoutNotify(isOn(kSymbolsKey));
    if (autoQuality) autoQuality->setIsOnWithoutNotify(isOn(kAutoQualityKey));
    if (rivals) rivals->setIsOnWithoutNotify(isOn(kRivalsKey));
}

void SettingsDrawer::SetMusic(bool on) {
    store(kMusicKey, on);
    VantorGameEngine::SoundManager* sound = VantorGameEngine::SoundManager::Instance();
    sound->canPlayMusic = on;
    if (on) {
        sound->PlayMusic();
    } else {
        sound->StopMusic();
    }
}

void SettingsDrawer::SetEffects(bool on) {
    store(kEffectsKey, on);
    // Just the permission changes here; no sound is started or stopped.
    VantorGameEngine::SoundManager::Instance()->canPlaySFX = on;
}

void SettingsDrawer::SetSymbols(bool on) { store(kSymbolsKey, on); }

void SettingsDrawer::SetAutoQuality(bool on) {
    store(kAutoQualityKey, on);
    // Must follow the store, because ApplyQuality reads the choice back from the preferences.
    ApplyQuality();
}

void SettingsDrawer::SetRivals(bool on) { store(kRivalsKey, on); }

void SettingsDrawer::reflect(platform::TypeBuilder<SettingsDrawer>& type) {
    type.name("VantorGame.Menus.SettingsDrawer")
        .field("music", &SettingsDrawer::music)
        .field("effects", &SettingsDrawer::effects)
        .field("symbols", &SettingsDrawer::symbols)
        .field("autoQuality", &SettingsDrawer::autoQuality)
        .field("rivals", &SettingsDrawer::rivals)
        .operation("SetMusic", &SettingsDrawer::SetMusic)
        .operation("SetEffects", &SettingsDrawer::SetEffects)
        .operation("SetSymbols", &SettingsDrawer::SetSymbols)
        .operation("SetAutoQuality", &SettingsDrawer::SetAutoQuality)
        .operation("SetRivals", &SettingsDrawer::SetRivals);
}

}  // namespace VantorGame::Menus
