/*
 * Runs a whole Application in a test, with time, log and folders under the test's control. The
 * application reads clock_ through a callback, and step() moves it forward before a frame, so
 * tests need not wait for real time. Scene text is parsed by the reader handed to the application,
 * reached through reader_. On teardown the application goes first, then the log sink, then the
 * temporary folder.
 */
#include "platform/testing/harness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/data/json_scene_reader.h"
#include "platform/services/data_folder.h"

namespace platform {
namespace {

// Process id and counter keep parallel test programs and several harnesses in one program apart,
// as in vantor-test-4711-0 and vantor-test-4711-1. remove_all clears what an earlier process with
// the same id may have left.
std::filesystem::path freshTemporaryFolder() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("vantor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}

std::string defaultAssetsPath() {
    if (const char* env = std::getenv("VANTOR_ASSETS_DIR"); env != nullptr && *env != '\0')
        return env;
    return "assets";
}

}  // namespace

Harness::Harness(HarnessOptions options)
    : log_(std::make_shared<CaptureLogSink>()), frameTime_(options.frameTime) {
    // Added before the application is built, so that messages from its start are captured.
    Log::addSink(log_);
    if (options.dataPath.empty()) {
        dataPath_ = freshTemporaryFolder();
        ownsDataPath_ = true;
    } else {
        dataPath_ = options.dataPath;
        std::filesystem::create_directories(dataPath_);
    }
    assetsPath_ = options.assetsPath.empty() ? defaultAssetsPath() : options.assetsPath;

    ApplicationConfig config;
    config.persistentDataPath = dataPath_.string();
    config.assetsPath = assetsPath_;
    config.streamingAssetsPath = (std::filesystem::path(assetsPath_) / "streaming").string();
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    // Captures this, so the harness must stay at its address; the deleted copy operations also
    // rule out moves.
    config.clock = [this] { return clock_; };
    auto reader = std::make_unique<JsonSceneReader>(assetsPath_);
    // Taken before the move below empties the unique_ptr.
    reader_ = reader.get();
    config.sceneReader = std::move(reader);
    app_ = std::make_unique<Application>(std::move(config));
    // The destructor does not run when a constructor throws, so the sink would otherwise stay
    // registered.
    try {
        openDataFolder(*app_);
    } catch (...) {
        // A folder another game holds: leave nothing of this harness behind.
        app_.reset();
        Log::removeSink(log_);
        throw;
    }
}

Harness::~Harness() {
    app_.reset();
    Log::removeSink(log_);
    if (ownsDataPath_) {
        // Takes the error code because an exception leaving a destructor would end the test
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(dataPath_, ignored);
    }
}

// Drops what is left of an earlier script. With {0.1, 0.5} the next two timed frames take 0.1 and
// 0.5 seconds, then frameTime_ applies; an application's first frame uses no entry.
void Harness::scriptFrameTimes(std::vector<double> seconds) {
    scripted_ = std::move(seconds);
    scriptedNext_ = 0;
}

double Harness::nextFrameTime() {
    if (scriptedNext_ < scripted_.size()) return scripted_[scriptedNext_++];
    return frameTime_;
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The first frame of an application measures no time; later ones take a frame's worth.
        if (app_->time().frameCount > 0) clock_ += nextFrameTime();
        app_->finishSceneReads();
        app_->step();
    }
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    // Tests once more so that the effect of the last frame counts; with maxFrames 0 this is the
    // only test.
    return condition();
}

Scene* Harness::loadSceneText(const std::string& json, const std::string& name,
                              LoadSceneMode mode) {
    try {
        return app_->loadSceneNow(name, reader_->parseText(json, name), mode);
    } catch (const std::exception& e) {
        Log::error("Scene '" + name + "' could not be loaded: " + e.what());
        return nullptr;
    }
}

}  // namespace platform
