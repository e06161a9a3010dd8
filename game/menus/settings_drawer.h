#pragma once
// The main menu's settings drawer: music, effects, the colour symbols, the automatic quality
// and the rivals, each kept in the preferences ("BGM", "SFX", "Symbols", "AutoQuality",
// "Rivals"; 1 is on, the default). With the automatic quality the 3D picture is drawn at a
// lower resolution while frames run long; without it always at the screen's own. Without the
// rivals the player races alone.

#include "platform/core/component.h"
#include "platform/ui/toggle.h"

namespace VantorGame::Menus {

class SettingsDrawer : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<SettingsDrawer>& type);

    static constexpr const char* kMusicKey = "BGM";
    static constexpr const char* kEffectsKey = "SFX";
    static constexpr const char* kSymbolsKey = "Symbols";
    static constexpr const char* kAutoQualityKey = "AutoQuality";
    static constexpr const char* kRivalsKey = "Rivals";

    platform::Ref<platform::Toggle> music;
    platform::Ref<platform::Toggle> effects;
    platform::Ref<platform::Toggle> symbols;
    platform::Ref<platform::Toggle> autoQuality;
    platform::Ref<platform::Toggle> rivals;

    // Whether colours carry their symbols, as the player last chose.
    [[nodiscard]] static bool SymbolsShown();
    // Whether the next race lines up rivals, as the player last chose.
    [[nodiscard]] static bool RivalsOn();
    // Sets the renderer's render scale as the player last chose, when there is a renderer.
    static void ApplyQuality();

    void start() override;

    // Bound to the toggles.
    void SetMusic(bool on);
    void SetEffects(bool on);
    void SetSymbols(bool on);
    void SetAutoQuality(bool on);
    void SetRivals(bool on);
};

}  // namespace VantorGame::Menus
