#include "tools/levels/race_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/bot/bot_view.h"
#include "game/colours/bullet.h"
#include "game/flow/game_manager.h"
#include "game/racer/control_player.h"
#include "game/track/coin.h"
#include "game/track/fire.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"

namespace VantorGame {

namespace {

// Coins whose node is still active: all of them before the race, the ones not yet taken later.
int coinsOnTrack() {
    int count = 0;
    platform::findFirstComponent([&](const platform::Component& c) {
        if (dynamic_cast<const Coin*>(&c) != nullptr) ++count;
        return false;
    });
    return count;
}

}  // namespace

std::string reportLine(const LevelReport& r) {
    char line[256];
    if (r.completed) {
        std::snprintf(line, sizeof line,
                      "level %d: complete in %.1f s, coins %d/%d, multiplier x%d, shots %d",
                      r.level, static_cast<double>(r.seconds), r.coins, r.coinsAvailable,
                      r.multiplier, r.shots);
    } else {
        std::snprintf(line, sizeof line, "level %d: FAILED at %d%% (%s)", r.level,
                      static_cast<int>(std::floor(r.progress * 100)), r.cause.c_str());
    }
    return line;
}

RaceWatch::RaceWatch(ControlPlayer& racer, float finishX, int level)
    : racer_(racer), startX_(racer.node()->position().x), finishX_(finishX) {
    report_.level = level;
    report_.coinsAvailable = coinsOnTrack();
}

void RaceWatch::step(float dt) {
    if (over_) return;
    const platform::Vec3 at = racer_.node()->position();
    report_.seconds += dt;
    report_.progress =
        std::clamp((at.x - startX_) / std::max(1.0f, finishX_ - startX_), 0.0f, 1.0f);
    if (path_.empty() || at.x - path_.back().x >= 0.5f ||
        std::fabs(at.z - path_.back().z) >= 0.25f) {
        path_.push_back(at);
    }
    countBullets();
    // A racer that crossed the finish line stops being stepped but keeps running.
    if (at.x >= finishX_ || (racer_.IsRunning() && !racer_.enabled())) {
        report_.completed = true;
        report_.progress = 1;
        over_ = true;
    } else if (!racer_.IsRunning()) {
        report_.cause = deathCause();
        over_ = true;
    }
    if (over_) {
        report_.coins = report_.coinsAvailable - coinsOnTrack();
        if (GameManager* game = GameManager::Instance())
            report_.multiplier = std::max(1, game->score);
    }
}

void RaceWatch::stop(const std::string& cause) {
    if (over_) return;
    report_.cause = cause;
    over_ = true;
}

LevelReport RaceWatch::report() const { return report_; }

void RaceWatch::countBullets() {
    std::set<std::uint64_t> now;
    platform::findFirstComponent([&](const platform::Component& c) {
        const auto* bullet = dynamic_cast<const Bullet*>(&c);
        // Bullets sent below the track by a bot that does not shoot are no shots.
        if (bullet == nullptr || !bullet->enabled() || bullet->node()->position().y < -100)
            return false;
        const std::uint64_t id = bullet->instanceId();
        now.insert(id);
        if (!flying_.contains(id)) {
            ++report_.shots;
            shots_.push_back(bullet->node()->position());
        }
        return false;
    });
    flying_ = std::move(now);
}

std::string RaceWatch::deathCause() const {
    // What the racer's body overlaps, or failing that the nearest thing just ahead of it.
    const platform::Vec3 at = racer_.node()->position();
    std::string cause = "stopped running";
    float nearest = 6;
    platform::findFirstComponent([&](const platform::Component& c) {
        const auto* collider = dynamic_cast<const platform::Collider*>(&c);
        if (collider == nullptr || !collider->enabled() || !collider->node()->compareTag("Point"))
            return false;
        const platform::Bounds b = collider->bounds();
        const float gap = std::max(0.0f, b.min().x - at.x);
        if (std::fabs(b.center.z - at.z) > b.extents.z + 0.6f || at.x > b.max().x + 0.5f ||
            gap >= nearest)
            return false;
        nearest = gap;
        if (const Point* point = collider->node()->getComponentInParent<Point>()) {
            cause = std::string("ran into a ") + colorName(point->pointColor) + " target as " +
                    colorName(racer_.pointColor);
        } else if (collider->node()->getComponentInParent<Fire>() != nullptr) {
            cause = "burnt by a fire jet";
        } else {
            cause = "ran into a kill zone";
        }
        return false;
    });
    return cause;
}

}  // namespace VantorGame
