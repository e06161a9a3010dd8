#pragma once
// A rival's brain: the autoplay bot's view and planner, looking through an eye where the race
// camera would sit behind the rival, steering and firing through the rival's own finger, and
// playing only as well as its skill lets it: it reacts late, its muzzle wanders, and now and
// then it steers off its best way. It leaves the coins, which are the player's, and keeps out
// of the other racers it runs beside. After a death it plays its best until it is past the
// place it died at, so that no stretch of track holds it for ever.

#include <array>
#include <limits>
#include <vector>

#include "game/bot/bot_planner.h"
#include "game/bot/bot_thumb.h"
#include "game/bot/bot_view.h"
#include "game/racer/finger.h"
#include "game/rivals/rival_skill.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"

namespace VantorGame {

class ControlPlayer;

class RivalBrain : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<RivalBrain>& type);

    RivalSkill skill;
    // Seeds the rival's own draws, so that a level plays the same every time.
    int seed = 1;
    platform::Ref<ControlPlayer> racer;
    platform::Ref<Finger> finger;
    // Sees what the race camera would show from behind the rival; never draws.
    platform::Ref<platform::Camera> eye;

    void start() override;
    void update() override;
    void onDisable() override;

    // Whether it plays its best for now, after a death.
    [[nodiscard]] bool Careful() const;

private:
    class FingerHand final : public BotThumb::Hand {
    public:
        explicit FingerHand(RivalBrain& brain) : brain_(brain) {}
        void touch(platform::TouchPhase phase, platform::Vec2 viewport) override;

    private:
        RivalBrain& brain_;
    };

    // Where it wants to be now, from the planner or a detour off its best way.
    [[nodiscard]] float Wanted(const ControlPlayer& player, platform::Vec3 at, float dt);
    // What it wanted a reaction ago.
    [[nodiscard]] float Reacted(float wanted);
    void LookLikeTheRaceCamera();
    // What it plans with: what it sees but the coins, and the racers beside it.
    void SeeTheOtherRacers(const ControlPlayer& self);
    void WanderMuzzle(const ControlPlayer& player);

    struct Wish {
        float time = 0;
        float z = 0;
    };
    static constexpr std::size_t kWishes = 64;

    BotView view_;
    std::vector<SeenObject> seen_;
    BotPlanner planner_;
    BotThumb thumb_;
    FingerHand hand_{*this};
    platform::Random random_;
    std::array<Wish, kWishes> wishes_{};
    std::size_t newest_ = 0;
    std::size_t count_ = 0;
    float clock_ = 0;
    // Where its plans start: where it last wanted to be; and where it last steered to.
    float plannedZ_ = 0;
    float steered_ = 0;
    bool planning_ = false;
    // Frames since it last looked, and the time since.
    int sinceLooked_ = 0;
    float unseen_ = 0;
    float chooseIn_ = 0;
    float detourZ_ = 0;
    float detourLeft_ = 0;
    bool wasDead_ = false;
    float carefulUntilX_ = -std::numeric_limits<float>::infinity();
    platform::Vec3 muzzleRest_;
};

}  // namespace VantorGame
