// The screens carry their music and their open and close sounds, the race's loop gives way to
// the countdown and to a death, and the MUSIC and EFFECTS settings decide whether any of it
// plays.

#include <string>

#include "framework/audio/sound_manager.h"
#include "game/menus/rewarded_video.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/audio/audio_source.h"
#include "platform/services/ads_service.h"
#include "platform/services/preferences.h"
#include "play_fixture.h"

namespace VantorGame {
namespace {

class MusicTest : public PlayTest {
protected:
    static VantorGameEngine::SoundManager& sound() {
        return *VantorGameEngine::SoundManager::Instance();
    }
    // The music channel's clip while it plays, "" while it is silent.
    static std::string music() {
        const platform::AudioSource* channel = sound().musicSource.get();
        if (channel == nullptr || !channel->isPlaying() || !channel->clip) return "";
        return channel->clip->name;
    }
    // Whether any effect channel was given this clip.
    static bool effectPlayed(const std::string& name) {
        for (const auto& channel : sound().efxSource) {
            if (channel && channel->clip && channel->clip->name == name) return true;
        }
        return false;
    }
    void storeSettings(int music, int effects) {
        platform::Preferences& preferences = platform::Preferences::current();
        preferences.setInt("BGM", music);
        preferences.setInt("SFX", effects);
        ASSERT_TRUE(preferences.save());
    }
    void waitUntilTheRaceRuns() {
        stepUntil([&] { return pageIsReady("HeaderInGame") && !frozen(); });
    }
};

TEST_F(MusicTest, TheMenuAndTheRaceEachPlayTheirOwnLoopAndTheScreensSoundAsTheyOpen) {
    startGame();
    EXPECT_EQ(music(), "music_menu");
    EXPECT_TRUE(effectPlayed("menu_open"));

    tap("Game/MainMenu/Play");
    EXPECT_TRUE(effectPlayed("menu_close"));  // the main menu closes
    waitUntilTheRaceRuns();
    EXPECT_EQ(music(), "music_race");
}

TEST_F(MusicTest, TheRaceLoopDucksUnderTheCountdownStopsOnDeathAndComesBackOnAContinue) {
    startGame();
    const float full = 1;
    const float ducked = sound().duckedMusicShare;
    tap("Game/MainMenu/Play");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono > 0; });
    h.step(30);
    EXPECT_EQ(music(), "music_race");
    EXPECT_FLOAT_EQ(sound().musicSource->volume, ducked) << "under the countdown";
    stepUntil([&] { return game().timerStartChrono <= 0; });
    h.step(30);
    EXPECT_FLOAT_EQ(sound().musicSource->volume, full) << "racing";

    // Straight on without firing, into the first row of targets.
    const ControlPlayer& racer = *SceneManager::Instance->player;
    stepUntil([&] { return !racer.IsRunning(); }, 3600);
    EXPECT_EQ(music(), "") << "the crash stops it";
    stepUntil([&] { return popupIsReady("LooseMenu"); });
    EXPECT_EQ(music(), "") << "the lose popup is silent";
    platform::AdsService::of(h.app()).setPlacementReady(Menus::kRewardedVideoPlacement, true);
    h.step(2);
    tap("Game/LooseMenu/Panel/Continue");
    stepUntil([&] { return popup().empty(); }, 60 * 30);  // the video plays by itself
    EXPECT_EQ(music(), "music_race") << "back with the continue";
    stepUntil([&] { return game().levelStarted && game().timerStartChrono > 0; });
    h.step(30);
    EXPECT_FLOAT_EQ(sound().musicSource->volume, ducked) << "under the new countdown";
    stepUntil([&] { return game().timerStartChrono <= 0; });
    h.step(30);
    EXPECT_FLOAT_EQ(sound().musicSource->volume, full);
}

TEST_F(MusicTest, WithMusicAndEffectsSwitchedOffNothingPlays) {
    storeSettings(0, 0);
    restart();
    startGame();
    EXPECT_EQ(music(), "");
    tap("Game/MainMenu/Play");
    waitUntilTheRaceRuns();
    EXPECT_EQ(music(), "");
    EXPECT_FALSE(effectPlayed("menu_open"));
    EXPECT_FALSE(effectPlayed("menu_close"));
}

TEST_F(MusicTest, TheMusicSwitchStopsAndRestartsTheMenuLoop) {
    startGame();
    tap("Game/MainMenu/Cog");
    h.step(30);
    tap("Game/MainMenu/Settings/Music/Toggle");
    EXPECT_EQ(music(), "");
    tap("Game/MainMenu/Settings/Music/Toggle");
    EXPECT_EQ(music(), "music_menu");
}

}  // namespace
}  // namespace VantorGame
