/*
 * Follows one racer and builds up a LevelReport frame by frame. Each step adds time, progress,
 * path and shots, then tests for the finish, a death and standing still, in that order. The first
 * of these to end the race sets over_, after which step and stop change nothing. Bullets and coins
 * are found by searching the live components, so the watch needs no hooks in the game.
 */
#include "tools/levels/race_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/colours/bullet.h"
#include "game/flow/game_manager.h"
#include "game/racer/control_player.h"
#include "game/racer/death_cause.h"
#include "game/track/coin.h"
#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/core/time.h"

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
        std::string after = r.continues > 0 ? ", continues " + std::to_string(r.continues) : "";
        // A place means something only among more than one racer.
        if (r.racers > 1)
            after += ", place " + std::to_string(r.place) + "/" + std::to_string(r.racers);
        std::snprintf(line, sizeof line,
                      "level %d: complete in %.1f s, coins %d/%d, multiplier x%d, shots %d%s",
                      r.level, static_cast<double>(r.seconds), r.coins, r.coinsAvailable,
                      r.multiplier, r.shots, after.c_str());
    } else {
        // Rounded down, so a racer that failed at 99.9% is not shown at 100%.
        std::snprintf(line, sizeof line, "level %d: FAILED at %d%% (%s)", r.level,
                      static_cast<int>(std::floor(r.progress * 100)), r.cause.c_str());
    }
    if (r.scene.empty()) return line;
    char track[160];
    // A name too long for the buffer is cut short, not written past its end.
    std::snprintf(track, sizeof track, "; %s, length %.0f, speed %g", r.scene.c_str(),
                  static_cast<double>(r.length), static_cast<double>(r.speed));
    return std::string(line) + track;
}

RaceWatch::RaceWatch(ControlPlayer& racer, float finishX, int level, int continues)
    : racer_(&racer),
      startX_(racer.node()->position().x),
      finishX_(finishX),
      continues_(continues),
      lastX_(startX_) {
    report_.level = level;
    // Counted on construction, so the watch must be made before any coin is taken.
    report_.coinsAvailable = coinsOnTrack();
}

bool RaceWatch::raceRunning() {
    const GameManager* game = GameManager::Instance();
    return game->levelStarted && game->timerStartChrono <= 0 && platform::Time::timeScale() != 0;
}

void RaceWatch::step(float dt) {
    if (over_) return;
    // The reference tests false once the racer is gone with its scene.
    if (!racer_) {
        report_.cause = "left the race";
        end();
        return;
    }
    const platform::Vec3 at = racer_->node()->position();
    report_.seconds += dt;
    // From a start at 10 to a finish at 110, x = 60 gives 0.5. The lower bound of 1 keeps a finish
    // at the start from dividing by zero.
    report_.progress =
        std::clamp((at.x - startX_) / std::max(1.0f, finishX_ - startX_), 0.0f, 1.0f);
    // Keeps a point only after half a unit forward or a quarter sideways, which is enough for the
    // map's line.
    if (path_.empty() || at.x - path_.back().x >= 0.5f ||
        std::fabs(at.z - path_.back().z) >= 0.25f) {
        path_.push_back(at);
    }
    // Comes before the tests that can return, so shots in the last frame count.
    countBullets();
    // A racer that crossed the finish line stops being stepped but keeps running.
    if (at.x >= finishX_ || (racer_->IsRunning() && !racer_->enabled())) {
        report_.completed = true;
        report_.progress = 1;
        end();
        return;
    }
    if (racer_->IsRunning()) {
        dead_ = false;
    } else if (!dead_) {
        // Set until the racer runs again, so the many frames of one death count once. With one
        // continue allowed, the first death raises the count to 1 and the second ends the race.
        dead_ = true;
        if (report_.continues == continues_) {
            report_.cause = forReport(racer_->deathCause());
            end();
            return;
        }
        ++report_.continues;
    }
    if (raceRunning() && at.x <= lastX_) {
        // Measured in game time: at half speed it takes 6 real seconds to reach 3. Any step
        // forward starts it again from 0.
        stillSeconds_ += dt * platform::Time::timeScale();
    } else {
        stillSeconds_ = 0;
    }
    lastX_ = at.x;
    if (stillSeconds_ > kMostSecondsStill) {
        report_.cause = "stood still";
        end();
    }
}

void RaceWatch::end() {
    over_ = true;
    report_.coins = report_.coinsAvailable - coinsOnTrack();
    report_.multiplier = std::max(1, GameManager::Instance()->score);
}

void RaceWatch::stop(const std::string& cause) {
    // Unlike end(), leaves coins and multiplier at their defaults; the line for a failed level
    // does not show them.
    if (over_) return;
    report_.cause = cause;
    over_ = true;
}

LevelReport RaceWatch::report() const { return report_; }

void RaceWatch::countBullets() {
    // Compares the bullets in flight with those of the last frame: if 7 and 8 become 8 and 9, only
    // 9 is a new shot.
    std::set<std::uint64_t> now;
    platform::findFirstComponent([&](const platform::Component& c) {
        const auto* bullet = dynamic_cast<const Bullet*>(&c);
        // Bullets sent below the track by a bot that does not shoot are no shots, and the
        // rivals' are not the racer's.
        if (bullet == nullptr || !bullet->enabled() || bullet->node()->position().y < -100 ||
            bullet->ShotByRival())
            return false;
        const std::uint64_t id = bullet->instanceId();
        now.insert(id);
        if (!flying_.contains(id)) {
            ++report_.shots;
            shots_.push_back(bullet->node()->position());
        }
        return false;
    });
    // Forgets bullets no longer in flight, so one that is enabled again later counts as another
    // shot.
    flying_ = std::move(now);
}

}  // namespace VantorGame
