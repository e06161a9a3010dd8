#include "game/rivals/rival_brain.h"

#include <algorithm>
#include <cmath>

#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

namespace {

// It weighs its best way against a detour this often, and a detour lasts as long.
constexpr float kChooseSeconds = 0.5f;
constexpr float kDetourSeconds = 0.5f;
// How far to either side of its way a detour heads.
constexpr float kDetourNear = 1.5f;
constexpr float kDetourFar = 3.5f;
// How far past the place it died it stays careful.
constexpr float kCarefulPast = 5;
// A racer this far from where it was steered has been pushed aside: plans start afresh.
constexpr float kPushedAside = 1;
// It looks every this many frames (the rivals by turns) and plans every frame from its last
// look: what it sees moves little in a frame.
constexpr int kLookFrames = 2;
// Racers this near along the track run beside it, and at about its speed stay beside it for
// this long a stretch ahead.
constexpr float kBeside = 6;
constexpr float kBesideStretch = 12;

}  // namespace

void RivalBrain::start() {
    random_.initState(seed);
    chooseIn_ = kChooseSeconds;
    sinceLooked_ = seed % kLookFrames;
    if (racer && racer->bulletStartPosition)
        muzzleRest_ = racer->bulletStartPosition->localPosition();
}

bool RivalBrain::Careful() const { return racer && racer->node()->position().x < carefulUntilX_; }

void RivalBrain::update() {
    if (finger) finger->nextFrame();
    ControlPlayer* player = racer.get();
    if (player == nullptr || !finger || !eye || !player->IsRunning() ||
        !player->isActiveAndEnabled()) {
        if (player != nullptr && player->IsDead() && !wasDead_) {
            wasDead_ = true;
            carefulUntilX_ = player->node()->position().x + kCarefulPast;
        }
        thumb_.Lift(hand_);
        planning_ = false;
        return;
    }
    wasDead_ = false;
    const float dt = platform::Time::deltaTime();
    if (dt <= 0) return;
    clock_ += dt;
    unseen_ += dt;
    const platform::Vec3 at = player->node()->position();
    if (++sinceLooked_ >= kLookFrames || !planning_) {
        sinceLooked_ = 0;
        LookLikeTheRaceCamera();
        view_.look(*eye, at, unseen_);
        unseen_ = 0;
    }
    SeeTheOtherRacers(*player);
    steered_ = Reacted(Wanted(*player, at, dt));
    WanderMuzzle(*player);
    thumb_.Steer(at.z, steered_, player->moveSensibility, hand_);
}

float RivalBrain::Wanted(const ControlPlayer& player, platform::Vec3 at, float dt) {
    // Plans start where it last wanted to be, a reaction ahead of where it is; a racer
    // pushed aside by a wall, or new to the race, starts them where it stands.
    if (!planning_ || std::fabs(at.z - steered_) > kPushedAside) {
        plannedZ_ = at.z;
        steered_ = at.z;
        count_ = 0;
        planning_ = true;
    }
    const BotPlan plan = planner_.plan(seen_, {{at.x, at.y, plannedZ_},
                                               player.pointColor,
                                               player.minZ,
                                               player.maxZ,
                                               player.maxPhysicSpeed});
    float wanted = plan.steerZ;
    if (Careful()) {
        detourLeft_ = 0;
    } else {
        chooseIn_ -= dt;
        if (chooseIn_ <= 0) {
            chooseIn_ += kChooseSeconds;
            if (random_.value() < skill.worseLaneChance) {
                const float side = random_.value() < 0.5f ? -1.0f : 1.0f;
                detourZ_ = std::clamp(plannedZ_ + side * random_.range(kDetourNear, kDetourFar),
                                      player.minZ, player.maxZ);
                detourLeft_ = kDetourSeconds;
            }
        }
        if (detourLeft_ > 0) {
            detourLeft_ -= dt;
            // No faster than its plans slide it.
            const float step = BotPlanner::kLaneStep * BotPlanner::kReach;
            wanted = plannedZ_ + std::clamp(detourZ_ - plannedZ_, -step, step);
        }
    }
    plannedZ_ = wanted;
    return wanted;
}

float RivalBrain::Reacted(float wanted) {
    if (count_ == 0 || wishes_[newest_].time != clock_) {
        newest_ = (newest_ + 1) % kWishes;
        count_ = std::min(count_ + 1, kWishes);
    }
    wishes_[newest_] = {clock_, wanted};
    const float reaction = Careful() ? 0 : skill.reactionSeconds;
    // The newest wish a reaction old; the oldest kept when none is that old yet.
    std::size_t at = newest_;
    for (std::size_t back = 0; back < count_; ++back) {
        at = (newest_ + kWishes - back) % kWishes;
        if (wishes_[at].time <= clock_ - reaction) break;
    }
    return wishes_[at].z;
}

void RivalBrain::SeeTheOtherRacers(const ControlPlayer& self) {
    seen_.clear();
    for (const SeenObject& o : view_.objects()) {
        if (o.kind != SeenKind::Coin) seen_.push_back(o);
    }
    const SceneManager* race = SceneManager::Instance.get();
    if (race == nullptr) return;
    const platform::Vec3 at = self.node()->position();
    for (const auto& record : race->allRacePlayers) {
        const BasePlayerEntity* other = record->player.get();
        if (other == nullptr || other == &self || !other->isActiveAndEnabled()) continue;
        const platform::Vec3 p = other->node()->position();
        if (std::fabs(p.x - at.x) > kBeside) continue;
        SeenObject beside;
        beside.kind = SeenKind::Racer;
        beside.id = other->instanceId();
        beside.center = {p.x + kBesideStretch * 0.5f, p.y + 1, p.z};
        beside.extents = {kBesideStretch * 0.5f, 1, 0.5f};
        beside.pathMinZ = beside.pathMaxZ = p.z;
        seen_.push_back(beside);
    }
}

void RivalBrain::LookLikeTheRaceCamera() {
    const platform::Camera* race = platform::Camera::main();
    if (race == nullptr) return;
    eye->fieldOfView = race->fieldOfView;
    eye->setAspect(race->aspect());
}

void RivalBrain::WanderMuzzle(const ControlPlayer& player) {
    if (!player.bulletStartPosition) return;
    // The muzzle's own x runs across the track.
    const float off = Careful() ? 0 : random_.range(-skill.aimSpread, skill.aimSpread);
    player.bulletStartPosition->setLocalPosition(muzzleRest_ + platform::Vec3(off, 0, 0));
}

void RivalBrain::onDisable() {
    if (finger) thumb_.Lift(hand_);
}

void RivalBrain::FingerHand::touch(platform::TouchPhase phase, platform::Vec2 viewport) {
    Finger* own = brain_.finger.get();
    if (own == nullptr) return;
    switch (phase) {
        case platform::TouchPhase::Began:
            own->press(viewport);
            break;
        case platform::TouchPhase::Moved:
            own->slide(viewport);
            break;
        case platform::TouchPhase::Stationary:
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Canceled:
            own->lift();
            break;
    }
}

void RivalBrain::reflect(platform::TypeBuilder<RivalBrain>& type) {
    type.name("VantorGame.RivalBrain")
        .field("skill", &RivalBrain::skill)
        .field("seed", &RivalBrain::seed, 1)
        .field("racer", &RivalBrain::racer)
        .field("finger", &RivalBrain::finger)
        .field("eye", &RivalBrain::eye);
}

}  // namespace VantorGame
