// vantor: the game executable.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "check_levels.h"
#include "command_line.h"
#include "game/bot/attract_mode.h"
#include "game/bot/autoplay_bot.h"
#include "game/game.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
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

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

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

int runGame(const VantorApp::CommandLineOptions& options) {
    platform::PathsConfig pathsConfig = ::pathsConfig(options);
    // The log of a failed level says beside it which level it played: alone, it plays again
    // from there, in a data folder of its own.
    std::optional<VantorGame::ReplayDataFolder> replayFolder;
    if (options.replay && !options.dataDir) {
        if (const std::optional<int> level = VantorGame::readReplayStart(*options.replay)) {
            replayFolder.emplace(*level);
            pathsConfig.dataDirFlag = replayFolder->path().string();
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
    const bool headless = options.headless || !hasDisplay();
    const bool fixedClock = headless || options.replay.has_value();
    if (fixedClock) {
        // Headless runs and replays step a steady 60 frames per second of simulated time, so they
        // repeat.
        config.clock = [t = -kHeadlessFrameTime]() mutable { return t += kHeadlessFrameTime; };
    }
    platform::Application app(std::move(config));
    platform::openDataFolder(app);
    if (fixedClock) app.addSystem(std::make_unique<platform::AwaitSceneReads>());
    std::vector<platform::TouchLogEntry> replayed;
    if (options.replay) replayed = platform::readTouchLog(*options.replay);
    // A headless replay runs to the log's end and on long enough to show how it ended.
    const std::uint64_t headlessFrames =
        replayed.empty() ? kHeadlessDemoFrames : replayed.back().frame + kFramesAfterReplay;
    // The log starts each frame's input before the window can, so the frame sees the log's touches.
    if (options.replay) app.addSystem(std::make_unique<platform::TouchReplay>(std::move(replayed)));
    // Headless runs draw offscreen only when a frame is to be saved.
    if (!headless || options.screenshot) {
        const platform::GraphicsSystems graphics =
            platform::installGraphics(app, {headless, kWindowWidth, kWindowHeight, "Vantor",
                                            (paths.assetsPath / "textures/icon.png").string()});
        // The interface draws over the 3D picture, so it comes after the renderer.
        app.addSystem(std::make_unique<platform::UiRenderSystem>(*graphics.window));
        if (!headless) app.setTargetFrameRate(kWindowFrameRate);
    } else if (!options.replay) {
        app.addSystem(std::make_unique<platform::InputSystem>());
    }
    if (options.record) app.addSystem(std::make_unique<platform::TouchRecorder>(*options.record));
    platform::installAudio(app);

    const std::uint64_t frames = options.frames ? static_cast<std::uint64_t>(*options.frames)
                                                : (headless ? headlessFrames : 0);
    // Nobody watches a headless run: of its frames only the one it saves is drawn.
    const bool drawOnlyLastFrame = headless && options.screenshot;
    std::uint64_t ran = 0;
    auto stepFrame = [&] {
        ++ran;
        app.setRendering(!drawOnlyLastFrame || ran == frames);
        app.step();
    };
    const std::string scene = options.scene.value_or(kDefaultScene);
    platform::Scenes::load(scene);
    stepFrame();
    if (!platform::Scenes::isLoaded(scene)) return 1;
    // In a window somebody watches the simulated ads; headless they finish by themselves.
    if (!headless) platform::AdsVideoScreen::install();
    // On the desktop the bot plays when nobody does; --autoplay lets it play from the start.
    if (!headless || options.autoplay) installAttractMode(options.autoplay);

    // Zero frames means until the window closes.
    while (!app.quitRequested() && (frames == 0 || ran < frames)) stepFrame();
    // A game that quits early leaves its last frame undrawn; draw where it stopped.
    if (drawOnlyLastFrame && ran != frames) app.render();
    app.dispatchQuit();
    if (options.screenshot && !platform::saveScreenshot(*options.screenshot)) return 1;
    return 0;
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
