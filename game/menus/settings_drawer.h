#pragma once
// The main menu's settings drawer: music, effects and the colour symbols, each kept in the
// preferences ("BGM", "SFX", "Symbols"; 1 is on, the default).

#include "platform/core/component.h"
#include "platform/ui/toggle.h"

namespace VantorGame::Menus {

class SettingsDrawer : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<SettingsDrawer>& type);

    static constexpr const char* kMusicKey = "BGM";
    static constexpr const char* kEffectsKey = "SFX";
    static constexpr const char* kSymbolsKey = "Symbols";

    platform::Ref<platform::Toggle> music;
    platform::Ref<platform::Toggle> effects;
    platform::Ref<platform::Toggle> symbols;

    // Whether colours carry their symbols, as the player last chose.
    [[nodiscard]] static bool SymbolsShown();

    void start() override;

    // Bound to the toggles.
    void SetMusic(bool on);
    void SetEffects(bool on);
    void SetSymbols(bool on);
};

}  // namespace VantorGame::Menus
