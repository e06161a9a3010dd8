// vantor: the game executable.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "check_levels.h"
#include "command_line.h"
#include "game/bot/attract_mode.h"
#include "game/bot/autoplay_bot.h"
#include "game/flow/game_manager.h"
#include "game/game.h"
#include "game/menus/settings_drawer.h"
#include "host_options.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/json_scene_reader.h"
#include "platform/input/input.h"
#include "platform/input/touch_log.h"
#include "platform/platform_types.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_system.h"
#include "platform/services/data_folder.h"
#include "platform/services/data_folder_lock.h"
#include "platform/services/paths.h"
#include "platform/ui/ads_video_screen.h"
#include "platform/ui/ui_render_system.h"
#include "saves_command.h"
#include "tools/demo/demo_components.h"
#include "tools/levels/replay_start.h"

namespace {

constexpr const char* kDefaultScene = "entryScene";
constexpr std::uint64_t kHeadlessDemoFrames = 600;
// Past the death pause and the lose popup's opening.
constexpr std::uint64_t kFramesAfterReplay = 240;
constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kWindowFrameRate = 60;

// Installed, the assets are where the install put them, seen from the executable's folder.
platform::PathsConfig pathsConfig(const VantorApp::CommandLineOptions& options) {
    platform::PathsConfig config;
    config.dataDirFlag = options.dataDir.value_or("");
    config.installedAssetsDir = VANTOR_INSTALLED_ASSETS_DIR;
    return config;
}

void installAttractMode(bool playAtOnce) {
    platform::Node* node = platform::Node::create("Autoplay");
    platform::Scenes::dontDestroyOnLoad(node);
    auto* bot = node->addComponent<VantorGame::AutoplayBot>();
    bot->playMenus = true;
    node->addComponent<VantorGame::AttractMode>([&](VantorGame::AttractMode& attract) {
        attract.bot = bot;
        attract.playAtOnce = playAtOnce;
    });
}

// A run of the game from start-up to its last frame. The frame loop owns it: in the browser
// start-up returns before the first frame.
class GameRun {
public:
    explicit GameRun(const VantorApp::CommandLineOptions& options) : options_(options) {
        platform::PathsConfig pathsConfig = ::pathsConfig(options);
        // The log of a failed level says beside it which level it played: alone, it plays
        // again from there, in a data folder of its own.
        if (options.replay && !options.dataDir) {
            if (const auto start = VantorGame::readReplayStart(*options.replay)) {
                replayFolder_.emplace(*start);
                pathsConfig.dataDirFlag = replayFolder_->path().string();
            }
        }
        const platform::Paths paths = platform::Paths::resolve(pathsConfig);

        platform::registerPlatformTypes(paths.assetsPath.string());
        VantorGame::registerGameTypes();
        VantorDemo::registerDemoTypes();

        platform::ApplicationConfig config;
        config.persistentDataPath = paths.persistentDataPath.string();
        config.streamingAssetsPath = paths.streamingAssetsPath.string();
        config.assetsPath = paths.assetsPath.string();
        config.sceneReader = std::make_unique<platform::JsonSceneReader>(config.assetsPath);
        headless_ = options.headless || !VantorApp::canShowWindow();
        const bool fixedClock = headless_ || options.replay.has_value() || options.autoplay;
        if (fixedClock) {
            // Headless runs, replays and the bot's runs step a steady 60 frames per second of
            // simulated time, so they repeat (in a window or a page as they do headless).
            config.clock = [t = -kHeadlessFrameTime]() mutable { return t += kHeadlessFrameTime; };
        }
        app_ = std::make_unique<platform::Application>(std::move(config));
        platform::Application& app = *app_;
        platform::openDataFolder(app);
        if (fixedClock) app.addSystem(std::make_unique<platform::AwaitSceneReads>());
        std::vector<platform::TouchLogEntry> replayed;
        if (options.replay) replayed = platform::readTouchLog(*options.replay);
        // A headless replay runs to the log's end and on long enough to show how it ended.
        const std::uint64_t headlessFrames =
            replayed.empty() ? kHeadlessDemoFrames : replayed.back().frame + kFramesAfterReplay;
        // The log starts each frame's input before the window can, so the frame sees the log's
        // touches.
        if (options.replay) {
            app.addSystem(std::make_unique<platform::TouchReplay>(std::move(replayed)));
            ++VantorGame::GameManager::botsPlaying;
        }
        // Headless runs draw offscreen only when a frame is to be saved.
        if (!headless_ || options.screenshot) {
            const platform::GraphicsSystems graphics =
                platform::installGraphics(app, {headless_, kWindowWidth, kWindowHeight, "Vantor",
                                                (paths.assetsPath / "textures/icon.png").string()});
            // The interface draws over the 3D picture, so it comes after the renderer.
            app.addSystem(std::make_unique<platform::UiRenderSystem>(*graphics.window));
            if (!headless_) {
                app.setTargetFrameRate(kWindowFrameRate);
                // Pictures saved headless are drawn in full, so they repeat.
                VantorGame::Menus::SettingsDrawer::ApplyQuality();
            }
        } else if (!options.replay) {
            app.addSystem(std::make_unique<platform::InputSystem>());
        }
        if (options.record) {
            auto recorder = std::make_unique<platform::TouchRecorder>(*options.record);
            recorder_ = recorder.get();
            app.addSystem(std::move(recorder));
        }
        platform::installAudio(app);

        frames_ = options.frames ? static_cast<std::uint64_t>(*options.frames)
                                 : (headless_ ? headlessFrames : 0);
        // Nobody watches a headless run: of its frames only the one it saves is drawn.
        drawOnlyLastFrame_ = headless_ && options.screenshot;
    }

    // Loads the first scene; false when it cannot be loaded.
    bool start() {
        const std::string scene = options_.scene.value_or(kDefaultScene);
        platform::Scenes::load(scene);
        step();
        if (!platform::Scenes::isLoaded(scene)) return false;
        // In a window somebody watches the simulated ads; headless they finish by themselves.
        if (!headless_) platform::AdsVideoScreen::install();
        // Where the host wants it the bot plays when nobody does; --autoplay lets it play from
        // the start.
        if ((!headless_ && VantorApp::attractWhenIdle()) || options_.autoplay)
            installAttractMode(options_.autoplay);
        return true;
    }
#include "game/menus/settings_drawer.h"

    // One frame; false once the run is over (zero frames means until the window closes).
    bool frame() {
        if (app_->quitRequested() || (frames_ != 0 && ran_ >= frames_)) return false;
        step();
        return true;
    }

    int finish() {
        // A game that quits early leaves its last frame undrawn; draw where it stopped.
        if (drawOnlyLastFrame_ && ran_ != frames_) app_->render();
        app_->dispatchQuit();
        if (options_.screenshot && !platform::saveScreenshot(*options_.screenshot)) return 1;
        if (recorder_ != nullptr && !recorder_->finish()) return 1;
        return 0;
    }

private:
    void step() {
        ++ran_;
        app_->setRendering(!drawOnlyLastFrame_ || ran_ == frames_);
        app_->step();
    }

    VantorApp::CommandLineOptions options_;
    std::optional<VantorGame::ReplayDataFolder> replayFolder_;
    std::unique_ptr<platform::Application> app_;
    platform::TouchRecorder* recorder_ = nullptr;  // the application's, when recording
    bool headless_ = false;
    bool drawOnlyLastFrame_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t ran_ = 0;
};

int runGame(const VantorApp::CommandLineOptions& options) {
    auto run = std::make_shared<GameRun>(options);
    if (!run->start()) return 1;
    return platform::runFrameLoop([run] { return run->frame(); }, [run] { return run->finish(); });
}

}  // namespace

int main(int argc, char** argv) {
    const VantorApp::CommandLineResult parsed = VantorApp::parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fputs(VantorApp::errorText(parsed.error).c_str(), stderr);
        return VantorApp::kCommandLineErrorExitCode;
    }
    const VantorApp::CommandLineOptions& options = parsed.options;
    if (options.quiet) platform::Log::addSink(std::make_shared<platform::TerminalLogSink>(true));
    if (options.help) {
        std::printf("%s", VantorApp::usageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    try {
        if (options.command == VantorApp::CommandLineCommand::CheckLevels) {
            return runCheckLevels(options, platform::resolveAssetsPath(pathsConfig(options)));
        }
        if (options.command == VantorApp::CommandLineCommand::Saves) {
            return runSaves(platform::choosePersistentDataPath(pathsConfig(options)));
        }
        return runGame(options);
    } catch (const platform::NoDisplayError& e) {
        std::fprintf(stderr, "vantor: %s; use --headless\n", e.what());
        return VantorApp::kCannotStartExitCode;
    } catch (const platform::DataFolderInUse& e) {
        std::fprintf(stderr,
                     "vantor: %s; quit it, or give this one another folder with --data-dir\n",
                     e.what());
        return VantorApp::kCannotStartExitCode;
    } catch (const std::exception& e) {
        platform::Log::error(std::string("vantor: ") + e.what());
        return 1;
    }
}
