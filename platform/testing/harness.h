#pragma once
// Boots the whole application with headless backends for a test: a scripted frame clock,
// a captured log and a temporary data folder that is removed afterwards.
//
//   platform::Harness h;
//   h.loadSceneText(R"({"nodes": [{"name": "A"}]})");
//   h.step(3);
//   EXPECT_TRUE(h.stepUntil([] { return done; }, 100));
//   EXPECT_TRUE(h.log().containsError("..."));

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace platform {

class JsonSceneReader;

struct HarnessOptions {
    double frameTime = 1.0 / 60.0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Empty: $VANTOR_ASSETS_DIR, else ./assets.
    std::string assetsPath{};
    // Empty: a fresh temporary folder, removed with the harness.
    std::string dataPath{};
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    [[nodiscard]] Application& app() { return *app_; }
    [[nodiscard]] CaptureLogSink& log() { return *log_; }
    [[nodiscard]] const std::filesystem::path& dataPath() const { return dataPath_; }
    [[nodiscard]] const std::string& assetsPath() const { return assetsPath_; }

    // Real time that each following frame takes.
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    // Frame times used one per frame before the fixed one applies again.
    void scriptFrameTimes(std::vector<double> seconds);
    // Real time passes without a frame (as when the game waits on the platform).
    void advanceClock(double seconds) { clock_ += seconds; }

    void step(int frames = 1);
    // Steps until the condition holds (checked before each frame); false after maxFrames.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames);

    // A scene from a JSON string, built and live at once; none (error logged) when refused.
    Scene* loadSceneText(const std::string& json, const std::string& name = "TestScene",
                         LoadSceneMode mode = LoadSceneMode::Additive);

private:
    double nextFrameTime();

    std::shared_ptr<CaptureLogSink> log_;
    std::filesystem::path dataPath_;
    bool ownsDataPath_ = false;
    std::string assetsPath_;
    double clock_ = 0;
    double frameTime_;
    std::vector<double> scripted_;
    std::size_t scriptedNext_ = 0;
    JsonSceneReader* reader_ = nullptr;
    std::unique_ptr<Application> app_;
};

}  // namespace platform
