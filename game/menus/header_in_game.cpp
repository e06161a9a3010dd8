/*
 * Prepares the race page on entry, swings the tutorial hand and flies coins to the counter: five
 * for a fever bonus, one for a pick-up on the track. Enter puts the bars and counters at their
 * start values, and nothing here moves them on during the race. Both coin effects go through
 * launchCoin and leave the coin count alone.
 */
#include "game/menus/header_in_game.h"

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/coin_flight.h"
#include "game/race/learned_moves.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"

namespace VantorGame::Menus {
namespace {

constexpr int kFeverCoins = 5;
// How far the hand's local x may go to either side of its parent's origin.
constexpr float kHandSweep = 300;

}  // namespace

void HeaderInGame::awake() {
    nameID = "HeaderInGame";
    Page::awake();
}

void HeaderInGame::Enter() {
    Page::Enter();
    if (fillFever) fillFever->setFillAmount(0);
    if (fillLevel) fillLevel->setFillAmount(0);
    const GameManager::SaveDatas& progress = GameManager::Instance()->saveDatas();
    if (nbGoldsText) nbGoldsText->setText("x0");
    if (levelText) levelText->setText(std::to_string(progress.level));
    // Comes from the same NextLevel call that EndLevelMenu stores after the finish, so the number
    // promised here is the level that follows.
    if (nextLevel) nextLevel->setText(std::to_string(progress.NextLevel()));
    if (currentScore) currentScore->setText("0");
    if (startChrono) startChrono->setEnabled(false);
    // A move the player has done once needs no hint any more.
    if (tutoMove) tutoMove->setActive(!LearnedMoves::HasSlid());
    if (tutoShoot) tutoShoot->setActive(!LearnedMoves::HasShot());
}

void HeaderInGame::update() {
    // activeInHierarchy also covers a hidden parent, so the hand rests whenever the hint is not on
    // screen.
    if (!tuto || !tuto->activeInHierarchy() || !moveHand) return;
    // Scaled by the frame time to keep the pace even: a speed of 100 and a frame of 0.02 s give a
    // step of 2, to the left when moveDirection is -1.
    const float step = moveSpeed * platform::Time::deltaTime() * moveDirection;
    moveHand->setPosition(moveHand->position() + platform::Vec3{step, 0, 0});
    // The step is made in world space but the limits are checked in local space, so the sweep
    // stays around the parent wherever that is placed.
    const float x = moveHand->localPosition().x;
    // The direction is set, not flipped. After an overshoot to 310 a short next step may still end
    // above 300, and flipping again would hold the hand at the edge.
    if (x > kHandSweep) {
        moveDirection = -1;
    } else if (x < -kHandSweep) {
        moveDirection = 1;
    }
}

// The back key neither pauses nor leaves a race.
void HeaderInGame::BackTrigger() {}

void HeaderInGame::Pause() {
    if (isReady) GameManager::Instance()->Pause(true);
}

// Returns at once; the coins fly on a task over the following frames.
void HeaderInGame::FeverBonus() { startTask(CollectAnimation()); }

void HeaderInGame::FlyPickedCoin(platform::Vec3 trackPosition) {
    const platform::Camera* camera = platform::Camera::main();
    // Skipping the flight loses only the effect, as the coin is not counted here.
    if (camera == nullptr || !nbGoldsText || !isReady) return;
    const platform::Vec3 screen = camera->worldToScreenPoint(trackPosition);
    if (screen.z <= 0) return;  // behind the camera
    // The depth is dropped and the screen point is used as a world position, which relies on the
    // page's world units being screen pixels.
    launchCoin(*this, {screen.x, screen.y, 0}, nbGoldsText->node()->position());
}

platform::Task HeaderInGame::CollectAnimation() {
    for (int i = 0; i < kFeverCoins; ++i) {
        // Checked for each coin, because the references may become empty between frames.
        if (fillFever && nbGoldsText) {
            launchCoin(*this, fillFever->node()->position(), nbGoldsText->node()->position());
        }
        co_await platform::wait::nextFrame();
    }
    // Plays once after the last launch, even when the bar or the counter is missing and no coin
    // flew.
    VantorGameEngine::SoundManager::Instance()->PlaySound(&feverSfx);
}

void HeaderInGame::reflect(platform::TypeBuilder<HeaderInGame>& type) {
    type.name("VantorGame.Menus.HeaderInGame")
        .base<Page>()
        .field("levelText", &HeaderInGame::levelText)
        .field("nextLevel", &HeaderInGame::nextLevel)
        .field("nbGoldsText", &HeaderInGame::nbGoldsText)
        .field("currentScore", &HeaderInGame::currentScore)
        .field("fillFever", &HeaderInGame::fillFever)
        .field("fillLevel", &HeaderInGame::fillLevel)
        .field("tuto", &HeaderInGame::tuto)
        .field("tutoMove", &HeaderInGame::tutoMove)
        .field("tutoShoot", &HeaderInGame::tutoShoot)
        .field("moveHand", &HeaderInGame::moveHand)
        .field("moveSpeed", &HeaderInGame::moveSpeed)
        .field("startChrono", &HeaderInGame::startChrono)
        .field("placeRow", &HeaderInGame::placeRow)
        .field("playerPosition", &HeaderInGame::playerPosition)
        .field("feverSfx", &HeaderInGame::feverSfx)
        .operation("Pause", &HeaderInGame::Pause)
        .operation("FeverBonus", &HeaderInGame::FeverBonus);
}

}  // namespace VantorGame::Menus
