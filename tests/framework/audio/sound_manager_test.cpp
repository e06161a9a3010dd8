/*
 * Drives the sound manager through a test harness, stepping frames by hand and reading the state
 * of its audio channels after each call. Effects share eight channels, and the play methods return
 * the index of the channel used, or -1 when nothing is played; that index is what StopCanal takes.
 * Music has a channel of its own, with a volume that can be ducked. The preferences are read on
 * the first step, so the tests get the manager, step once and only then play anything.
 */
#include "framework/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/audio/play_sfx.h"
#include "platform/core/node.h"
#include "platform/services/preferences.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::AudioClipAttribute;
using VantorGameEngine::SoundManager;

// A silent mono clip of 100 * 600 = 60000 samples at 100 a second. Its length matters: a clip that
// ended by itself would free its channel and upset the channel numbers the tests expect.
std::shared_ptr<platform::AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = name;
    c->channels = 1;
    c->frequency = 100;
    c->samples.assign(100 * 600, 0);  // ten minutes: plays for the whole test
    return c;
}

// Gives each test a harness of its own, so channels and pitches do not carry over from one test to
// the next.
class SoundManagerTest : public ::testing::Test {
protected:
    // Call this before anything else in a test. The reference stays usable as long as the harness
    // h does.
    SoundManager& started() {
        SoundManager* manager = SoundManager::Instance();
        h.step();  // first start reads the preferences
        return *manager;
    }

public:
    // Public and static because the preferences test below is a plain TEST, outside this fixture,
    // and calls it too.
    static std::vector<bool> playing(const SoundManager& m) {
        std::vector<bool> states;
        for (const auto& channel : m.efxSource) states.push_back(channel->isPlaying());
        return states;
    }

protected:
    platform::Harness h;
};

TEST_F(SoundManagerTest, CreatesEightIdleEffectChannelsAndALoopingMusicChannel) {
    SoundManager& m = started();
    EXPECT_TRUE(h.log().containsInfo("Awake Sound Manager"));
    ASSERT_EQ(m.efxSource.size(), 8u);
    for (const auto& channel : m.efxSource) {
        EXPECT_FALSE(channel->playOnAwake);
        EXPECT_FALSE(channel->loop);
        EXPECT_FALSE(channel->isPlaying());
    }
    EXPECT_TRUE(m.musicSource->loop);
    EXPECT_EQ(m.musicSource->node(), m.node());
}

// The clips outlast the test, so the first eight plays fill channels 0 to 7 in order. The ninth
// cuts off a random one, so only the range of its index can be checked. Stopping channel 3 makes
// it the one free channel, and the next effect must land there.
TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeChannelElseCutOffARandomOne) {
    SoundManager& m = started();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.PlaySingle(clip("e" + std::to_string(i))), i);
    const auto ninth = clip("ninth");
    const int replaced = m.PlaySingle(ninth, 0.5f);
    ASSERT_GE(replaced, 0);
    ASSERT_LT(replaced, 8);
    EXPECT_EQ(m.efxSource[replaced]->clip, ninth);
    EXPECT_FLOAT_EQ(m.efxSource[replaced]->volume, 0.5f);

    m.StopCanal(3);
    EXPECT_EQ(m.PlaySingle(clip("free")), 3);
    EXPECT_EQ(m.PlaySingle(nullptr), -1);
}

TEST_F(SoundManagerTest, DestroyedChannelsArePassedOverAndNoneLeftPlaysNothing) {
    SoundManager& m = started();
    platform::Object::destroyImmediate(m.efxSource[0].get());
    EXPECT_EQ(m.PlaySingle(clip("a")), 1);
    // Channel 1 already plays, so six more clips fill 2 to 7. The destroyed channel keeps its
    // place in the list, and the other indexes do not shift.
    for (std::size_t i = 2; i < m.efxSource.size(); ++i) m.PlaySingle(clip("busy"));
    // The channel to cut is random, so one draw would prove little. If the destroyed channel 0
    // were still among eight equal choices, 20 draws would all miss it only about 7 times in 100.
    for (int k = 0; k < 20; ++k) {
        const int cut = m.RandomizeSfx(1, {clip("r")});
        EXPECT_GE(cut, 1);
        EXPECT_LT(cut, 8);
    }
    for (std::size_t i = 1; i < m.efxSource.size(); ++i)
        platform::Object::destroyImmediate(m.efxSource[i].get());
    EXPECT_EQ(m.PlaySingle(clip("b")), -1);
    EXPECT_EQ(m.RandomizeSfx(1, {clip("c")}), -1);
}

TEST_F(SoundManagerTest, OnlyLoopingEffectsArePausedAndPlayedAgain) {
    SoundManager& m = started();
    const AudioClipAttribute looping{clip("engine"), 0.8f, true};
    const int loop = m.PlaySound(&looping);
    const int once = m.PlaySingle(clip("shot"));
    EXPECT_TRUE(m.efxSource[loop]->loop);

    m.PauseCanals();
    EXPECT_FALSE(m.efxSource[loop]->isPlaying());
    EXPECT_TRUE(m.efxSource[once]->isPlaying());
    m.UnPauseCanals();
    EXPECT_TRUE(m.efxSource[loop]->isPlaying());

    // Stopping clears the loop flag as well as the sound. -1 is accepted without effect, so the
    // result of a play that gave no channel can be passed straight on, while 8, one past the last
    // channel, throws.
    m.StopCanal(loop);
    EXPECT_FALSE(m.efxSource[loop]->loop);
    EXPECT_FALSE(m.efxSource[loop]->isPlaying());
    m.StopCanal(-1);
    EXPECT_THROW(m.StopCanal(8), std::out_of_range);
    EXPECT_EQ(m.PlaySound(nullptr), -1);
}

TEST_F(SoundManagerTest, TheSameMusicKeepsPlayingAndANewOneReplacesIt) {
    SoundManager& m = started();
    const auto theme = clip("theme");
    m.PlayMusic(theme, 0.7f);
    EXPECT_TRUE(m.musicSource->isPlaying());
    EXPECT_FLOAT_EQ(m.musicSource->volume, 0.7f);
    // Asking for the same clip still applies the volume: leaving it out means 1, not the 0.7 of
    // the call before.
    m.PlayMusic(theme);
    EXPECT_EQ(m.musicSource->clip, theme);
    EXPECT_FLOAT_EQ(m.musicSource->volume, 1.0f);

    m.PauseMusic();
    EXPECT_FALSE(m.musicSource->isPlaying());
    m.PlayMusic();  // the current clip again
    EXPECT_TRUE(m.musicSource->isPlaying());
    EXPECT_EQ(m.musicSource->clip, theme);

    const auto boss = clip("boss");
    m.PlayMusic(boss);
    EXPECT_EQ(m.musicSource->clip, boss);
    m.StopMusic();
    EXPECT_FALSE(m.musicSource->isPlaying());
}

// Nothing is stopped in between, so each play takes the next channel and i is also the expected
// index. An empty list of clips throws, unlike a null clip, which gives -1.
TEST_F(SoundManagerTest, RandomizedEffectsPickAClipAndAPitchInRange) {
    SoundManager& m = started();
    const std::vector<std::shared_ptr<platform::AudioClip>> clips = {clip("a"), clip("b")};
    for (int i = 0; i < 8; ++i) {
        const int canal = m.RandomizeSfx(0.3f, clips);
        ASSERT_EQ(canal, i);
        const platform::AudioSource& channel = *m.efxSource[canal];
        EXPECT_TRUE(channel.clip == clips[0] || channel.clip == clips[1]);
        EXPECT_GE(channel.pitch, 0.95f);
        EXPECT_LE(channel.pitch, 1.05f);
        EXPECT_FALSE(channel.loop);
    }
    EXPECT_THROW(m.RandomizeSfx(1.0f, {}), std::invalid_argument);
}

// The major scale lies 0, 2, 4, 5, 7, 9, 11 and 12 semitones above the clip's own pitch, and each
// quick repeat climbs one step. The gaps of 0.1 and 0.2 seconds keep a run going; 0.6 ends it.
TEST_F(SoundManagerTest, AQuickRunOfOneEffectClimbsTheMajorScaleToAnOctave) {
    SoundManager& m = started();
    const AudioClipAttribute coin{clip("coin"), 0.6f, false};
    const AudioClipAttribute other{clip("other"), 1, false};
    // Steps the wait as frames at 60 a second, 0.2 seconds being 12, then plays and gives the
    // pitch used. The pitch is read after the stop, which leaves it on the channel. If nothing was
    // played the result is 0, which matches no expected pitch.
    auto pitchOfNext = [&](const AudioClipAttribute& sound, double secondsBefore) {
        h.step(static_cast<int>(secondsBefore * 60));
        const int canal = m.PlayRising(&sound);
        if (canal < 0) return 0.0f;
        m.StopCanal(canal);  // leaves every channel free, so each play takes channel 0
        return m.efxSource[static_cast<std::size_t>(canal)]->pitch;
    };
    // An octave doubles the pitch over 12 equal steps, so one semitone is the twelfth root of 2,
    // and n semitones are that number to the power n.
    const float semitone = std::exp2(1.0f / 12);
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0), 1);
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.2), std::pow(semitone, 2.0f));
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.2), std::pow(semitone, 4.0f));
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.2), std::pow(semitone, 5.0f));
    // Four plays have reached 5 semitones. These six go to 7, 9, 11 and 12 and then stay at 12
    // twice, so the next play checks that the pitch does not climb past 2.
    for (int i = 0; i < 6; ++i) (void)pitchOfNext(coin, 0.1);
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.1), 2) << "the run stays on the octave";
    EXPECT_FLOAT_EQ(m.efxSource[0]->volume, 0.6f);
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.6), 1) << "a pause starts a new run";
    EXPECT_FLOAT_EQ(pitchOfNext(coin, 0.1), std::pow(semitone, 2.0f));
    EXPECT_FLOAT_EQ(pitchOfNext(other, 0.1), 1) << "another effect starts its own run";

    (void)pitchOfNext(coin, 0.1);
    EXPECT_EQ(m.PlaySingle(clip("shot")), 0);
    EXPECT_FLOAT_EQ(m.efxSource[0]->pitch, 1) << "a plain effect after a run plays at its pitch";
    m.StopCanal(0);
    ASSERT_EQ(m.RandomizeSfx(1, {clip("a")}), 0);
    // The random pitch cannot be foreseen, so it is noted here and compared with that of the plain
    // effect that follows on the same channel.
    const float random = m.efxSource[0]->pitch;
    m.StopCanal(0);
    EXPECT_EQ(m.PlaySingle(clip("shot")), 0);
    EXPECT_FLOAT_EQ(m.efxSource[0]->pitch, random) << "a random pitch is kept";
    EXPECT_EQ(m.PlayRising(nullptr), -1);
}

TEST_F(SoundManagerTest, DuckedMusicFadesToItsShareAndBackAndKeepsTheDuckAcrossClips) {
    SoundManager& m = started();
    m.PlayMusic(clip("race"), 0.8f);
    m.DuckMusic(true);
    EXPECT_TRUE(m.IsMusicDucked());
    // Two frames in, the volume must still be above its target; after 20 more it must have
    // arrived. Changing the fade time can break either check.
    h.step(2);
    EXPECT_GT(m.musicSource->volume, 0.8f * m.duckedMusicShare) << "it fades";
    h.step(20);
    EXPECT_FLOAT_EQ(m.musicSource->volume, 0.8f * m.duckedMusicShare);
    // A clip started while the music is ducked takes its own volume times the share at once, with
    // no step in between. Ending the duck then fades up to the new clip's 1, not to the 0.8 of the
    // old one.
    m.PlayMusic(clip("menu"), 1);
    EXPECT_FLOAT_EQ(m.musicSource->volume, m.duckedMusicShare);
    m.DuckMusic(false);
    h.step(20);
    EXPECT_FLOAT_EQ(m.musicSource->volume, 1);
    EXPECT_FALSE(m.IsMusicDucked());
}

// Only the value 1 leaves a kind of sound on here; 0, 2 and 5 all switch it off. Each case makes
// its own harness and sets both preferences before the first step, since later changes would miss
// the manager's start.
TEST(SoundManagerPreferences, SwitchSoundKindsOffAtStart) {
    struct Case {
        int sfx;
        int bgm;
        bool effects;
        bool music;
    };
    for (const Case& c :
         {Case{1, 0, true, false}, Case{2, 1, false, true}, Case{0, 5, false, false}}) {
        SCOPED_TRACE(std::to_string(c.sfx) + "/" + std::to_string(c.bgm));
        platform::Harness local;
        platform::Preferences::of(local.app()).setInt("SFX", c.sfx);
        platform::Preferences::of(local.app()).setInt("BGM", c.bgm);
        SoundManager* m = SoundManager::Instance();
        local.step();
        EXPECT_EQ(m->canPlaySFX, c.effects);
        EXPECT_EQ(m->canPlayMusic, c.music);
        m->PlayMusic(clip("theme"));
        EXPECT_EQ(m->musicSource->isPlaying(), c.music);
        EXPECT_EQ(m->PlaySingle(clip("shot")) >= 0, c.effects);
        EXPECT_EQ(m->RandomizeSfx(1.0f, {clip("r")}) >= 0, c.effects);
        if (!c.effects) {
            // A result of -1 alone would not show that the channels stayed silent, so all eight
            // are looked at.
            EXPECT_EQ(SoundManagerTest::playing(*m), std::vector<bool>(8, false));
        }
    }
}

// The component's one volume applies to effects and music alike. It is handed no manager, yet its
// sounds must arrive on this one, and the first effect on a fresh manager takes channel 0.
TEST_F(SoundManagerTest, PlaySfxPlaysAtItsOwnVolume) {
    SoundManager& m = started();
    auto* player = platform::Node::create("Button")->addComponent<VantorGameEngine::PlaySFX>();
    player->volume = 0.4f;
    player->PlayAudioClip(clip("click"));
    EXPECT_FLOAT_EQ(m.efxSource[0]->volume, 0.4f);
    EXPECT_FALSE(m.efxSource[0]->loop);
    player->PlayMusic(clip("menu"));
    EXPECT_FLOAT_EQ(m.musicSource->volume, 0.4f);
    EXPECT_TRUE(m.musicSource->isPlaying());
}

}  // namespace
