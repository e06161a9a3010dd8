/*
 * Checks audio sources at two levels. One test opens a real OpenAL device whose output goes to a
 * wave file, and then looks for sound in that file. The others use a fixture and ask a source for
 * its state and gain while frames are stepped, covering pausing, stopping, broken clips and
 * volume.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio_types.h"
#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() { registerAudioTypes(); }

    AudioSource* sourceWith(const std::string& clipPath) {
        auto* source = Node::create("Speaker")->addComponent<AudioSource>();
        // Switched off so that a sound starts when the test calls play and not by itself.
        source->playOnAwake = false;
        source->clip = AssetCache::instance().load<AudioClip>(clipPath);
        return source;
    }

    Harness h;
};

// The largest sample magnitude of a 16-bit PCM wave file.
int peakOf(const std::string& wavePath) {
    // A file that is absent or holds no samples gives 0, so silence and a missing recording both
    // fail the caller's check.
    std::ifstream in(wavePath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    // Samples start after the usual 44-byte header, low byte first. The bytes go through unsigned
    // char so that a low byte of 0x80 or more does not spread its sign over the high one; the
    // 16-bit cast then restores the sample's sign.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST(AudioWaveDriver, ClipPlayedThroughTheWaveDriverLeavesSoundInTheFile) {
    registerAudioTypes();
    // Held by pointer instead of through the fixture, since it has to be destroyed in mid-test,
    // before the file is read.
    auto h = std::make_unique<Harness>();
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::string wave = (std::filesystem::temp_directory_path() /
                              ("vantor-wave-" + std::to_string(::getpid()) + ".wav"))
                                 .string();
    const std::string config = (h->dataPath() / "alsoft.conf").string();
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the device is opened. The environment variables too must be set before that.
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave << "\n";
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ASSERT_TRUE(installAudio(h->app()).audible());
    auto* source = Node::create("Speaker")->addComponent<AudioSource>();
    source->clip = AssetCache::instance().load<AudioClip>("audio/good_hit.ogg");
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // The device plays in real time, so the test sleeps until the clip is over instead of stepping
    // frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(source->isPlaying());
    h.reset();  // closes the device, which finishes the file
    ::unsetenv("ALSOFT_DRIVERS");
    ::unsetenv("ALSOFT_CONF");
    EXPECT_GT(peakOf(wave), 1000);
    std::filesystem::remove(wave);
}

TEST_F(AudioTest, PausedLoopingSourceResumesWhereItWas) {
    AudioSource* source = sourceWith("audio/music_menu.ogg");
    source->loop = true;
    source->play();
    h.step(30);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // Far more frames than before the pause: a paused source must neither run on nor start again
    // by itself.
    h.step(600);
    EXPECT_FALSE(source->isPlaying());
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    h.step(600);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotStopsAfterItsLengthAndPlayRestartsIt) {
    AudioSource* source = sourceWith("audio/shot.ogg");
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // Here the clip runs out over stepped frames, with no sleeping.
    h.step(10);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MissingOrBrokenClipIsReportedByNameAndPlaysNothing) {
    std::ofstream(h.dataPath() / "broken.ogg") << "not vorbis";
    // Three ways to fail: no such file, a sound file's name on other content, and a file that is
    // no sound at all.
    for (const std::string& path :
         {std::string("audio/no_such_sound.ogg"), (h.dataPath() / "broken.ogg").string(),
          std::string("audio/README.md")}) {
        // An absolute path is loaded directly, while the others go through the asset cache. Either
        // way a clip object comes back, marked invalid, and can be given to a source.
        auto clip = path.front() == '/' ? AudioClip::load(path)
                                        : AssetCache::instance().load<AudioClip>(path);
        EXPECT_FALSE(clip->isValid()) << path;
        EXPECT_TRUE(h.log().containsError(std::filesystem::path(path).filename().string())) << path;
        auto* source = Node::create("Speaker")->addComponent<AudioSource>();
        source->clip = clip;
        source->play();
        EXPECT_FALSE(source->isPlaying()) << path;
    }
}

TEST_F(AudioTest, GainIsVolumeTimesGroupVolumeAndMuteSilences) {
    AudioSource* source = sourceWith("audio/coin.ogg");
    source->volume = 0.5f;
    EXPECT_FLOAT_EQ(source->gain(), 0.5f);
    source->outputAudioMixerGroup = AssetCache::instance().load<AudioMixerGroup>("mixer/SFX");
    source->outputAudioMixerGroup->volume = 0.4f;
    // 0.5 of the source times 0.4 of its group is 0.2; without a group, the source's own volume
    // was the whole gain.
    EXPECT_FLOAT_EQ(source->gain(), 0.2f);
    source->mute = true;
    EXPECT_FLOAT_EQ(source->gain(), 0);
}

}  // namespace
}  // namespace platform
