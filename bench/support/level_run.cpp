/*
 * Boots the game in a test harness and lets a bot play it. The constructor registers the types,
 * writes the progress file, installs either graphics or plain input, loads the entry scene and
 * adds the bot. After that the game advances only through harness steps, and reachMainMenu and
 * startRace step until their condition holds or the frames run out.
 */
#include "level_run.h"

#include "game/bot/autoplay_bot.h"
#include "game/flow/game_manager.h"
#include "game/flow/progress_file.h"
#include "game/game.h"
#include "game/menus/main_menu.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/window_system.h"
#include "platform/ui/ui_render_system.h"

namespace bench {

platform::HarnessOptions LevelRun::harnessOptions(const LevelRunOptions& options) {
    platform::HarnessOptions o;
    o.frameTime = 1.0 / 60.0;
    o.screenWidth = options.width;
    o.screenHeight = options.height;
    o.assetsPath = VANTOR_SOURCE_ASSETS_DIR;
    return o;
}

LevelRun::LevelRun(const LevelRunOptions& options) : harness_(harnessOptions(options)) {
    platform::registerPlatformTypes(harness_.assetsPath());
    VantorGame::registerGameTypes();
    // Written before the entry scene loads, so that the game finds the chosen level when it reads
    // its progress.
    VantorGame::saveProgress(harness_.dataPath() / VantorGame::GameManager::kProgressFileName,
                             {options.level, 0});
    if (options.drawn) {
        platform::WindowConfig window;
        window.headless = true;
        window.width = options.width;
        window.height = options.height;
        const platform::GraphicsSystems graphics =
            platform::installGraphics(harness_.app(), window);
        auto ui = std::make_unique<platform::UiRenderSystem>(*graphics.window);
        renderer_ = graphics.renderer;
        if (options.autoRenderScale)
            renderer_->renderScale().setMode(platform::RenderScaleMode::Auto);
        // The pointer is taken before the move, which hands ownership to the app and leaves ui
        // empty.
        interface_ = ui.get();
        harness_.app().addSystem(std::move(ui));
    } else {
        harness_.app().addSystem(std::make_unique<platform::InputSystem>());
    }
    platform::Scenes::load("entryScene");
    // The entry scene gets one frame before the game manager is used below, where Instance() is
    // dereferenced without a check.
    harness_.step();
    // This tests whether a value was given, not whether it is nonzero, so 0 does override the
    // scene's own time.
    if (options.splashSeconds)
        VantorGame::GameManager::Instance()->splashDuration = *options.splashSeconds;
    platform::Node* botNode = platform::Node::create("Autoplay");
    // The bot has to outlive the scene changes between the entry scene, the menu and the race.
    platform::Scenes::dontDestroyOnLoad(botNode);
    auto* bot = botNode->addComponent<VantorGame::AutoplayBot>();
    bot->playMenus = true;
}

bool LevelRun::reachMainMenu(int maxFrames) {
    // Looked up, not asked of the menu manager, which would make one before the level's.
    return harness_.stepUntil(
        [] {
            const auto* menu = platform::findFirstObjectOfType<VantorGame::Menus::MainMenu>();
            return menu != nullptr && menu->isActiveAndEnabled();
        },
        maxFrames);
}

// The race manager and its player may not exist yet, so both are checked before the racer is asked
// anything.
bool LevelRun::racing() const {
    const VantorGame::SceneManager* race = VantorGame::SceneManager::Instance.get();
    // The racer is switched off at the finish line, while it still counts as running.
    return race != nullptr && race->player && race->player->IsRunning() && race->player->enabled();
}

bool LevelRun::startRace(int maxFrames) {
    return harness_.stepUntil([this] { return racing(); }, maxFrames);
}

}  // namespace bench
