#pragma once
// The autoplay player: looks at the race through the race camera, decides where to steer
// and plays with a finger of its own through the same touch path as a real finger. Holding
// the finger fires, as it does for a player. It plays the racer of the live race manager,
// and only while that racer runs (or the racer it is given).
//
// A bot that must not shoot still steers by holding its finger, so it points the racer's
// gun far below the track, where its bullets meet nothing.

#include "game/bot/bot_planner.h"
#include "game/bot/bot_thumb.h"
#include "game/bot/bot_view.h"
#include "game/bot/menu_finger.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace VantorGame {

class ControlPlayer;

class AutoplayBot : public platform::Component {
public:
    // Apart from the ids of real fingers, the mouse and the keyboard's finger.
    static constexpr int kFingerId = 65;

    // Below the track, where a bot that does not shoot sends its bullets.
    static constexpr float kHolsterDepth = -1000;

    // False: steer only, counting on no bullet.
    bool shooting = true;
    // Between races, tap through the game's screens to the next race.
    bool playMenus = false;
    // Runs into a target it cannot break until it has died once, then goes on through the
    // lose popup's video: the continue, played as a player plays it.
    bool dieAndContinue = false;
    // Empty: the live race manager's racer.
    platform::Ref<ControlPlayer> racer;

    void update() override;
    // While it is on, the game knows the bot plays (it never buys nor takes a gift).
    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] const BotView& view() const { return view_; }
    [[nodiscard]] const BotPlan& lastPlan() const { return plan_; }

private:
    [[nodiscard]] ControlPlayer* Racer() const;
    // Aims for the nearest target ahead that the racer's colour does not break.
    void SeekDeath(platform::Vec3 at, Point::eCOLOR_POINT color);
    void Holster(ControlPlayer& player);
    void Lift();

    // The thumb's touches go to the screen's input, as a player's finger's do.
    class ScreenHand final : public BotThumb::Hand {
    public:
        explicit ScreenHand(const AutoplayBot& bot) : bot_(bot) {}
        void touch(platform::TouchPhase phase, platform::Vec2 viewport) override;

    private:
        const AutoplayBot& bot_;
    };

    BotView view_;
    BotPlanner planner_;
    MenuFinger menus_;
    BotPlan plan_;
    BotThumb thumb_;
    ScreenHand hand_{*this};
    bool diedOnce_ = false;
};

}  // namespace VantorGame
