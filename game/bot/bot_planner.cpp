#include "game/bot/bot_planner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace VantorGame {

namespace {

constexpr float kBlocked = std::numeric_limits<float>::infinity();
// The racer's own body: half its width (0.5) with a wide margin, since a brush with a block's
// or kill zone's side kills, and how far its front and back reach.
constexpr float kHalfWidth = 1.1f;
// The front reaches further by the distance run while a touch takes effect.
constexpr float kFront = 2.5f + 1.5f;
constexpr float kBack = 0.5f;
// Bullets need this long a straight run at a target to break it in time.
constexpr float kAimRun = 12;
constexpr float kCoinReward = 4;
// A step inside another racer: enough to keep beside it, not to give up a coin or a shot.
constexpr float kRacerCost = 0.5f;
constexpr float kMoveCost = 0.02f;
// Per unit of lateral distance from the finish board's centre.
constexpr float kFinishPull = 0.05f;

// Where a lateral mover will be after `t` seconds: its speed, turned back at its path's ends.
float predictZ(const SeenObject& o, float t) {
    const float lo = o.pathMinZ;
    const float hi = o.pathMaxZ;
    float z = o.center.z + o.lateralSpeed * t;
    if (hi - lo <= 0) return o.center.z;
    const float span = hi - lo;
    float u = std::fmod(z - lo, 2 * span);
    if (u < 0) u += 2 * span;
    return lo + (u <= span ? u : 2 * span - u);
}

bool overlapsX(const SeenObject& o, float racerX) {
    return racerX + kFront > o.center.x - o.extents.x && racerX - kBack < o.center.x + o.extents.x;
}

}  // namespace

void PlanGrid::reset(int slices, int lanes, float minZ, float laneStep) {
    lanes_ = static_cast<std::size_t>(lanes);
    axis_ = {minZ, laneStep};
    const std::size_t cells =
        static_cast<std::size_t>(slices + 1) * static_cast<std::size_t>(lanes);
    cost.assign(cells * kColors, 0);
    through.resize(cells * kColors);
    clearTo.resize(cells * kColors);
    recolor.assign(cells, -1);
}

BotPlan BotPlanner::plan(const std::vector<SeenObject>& seen, const RacerState& racer) {
    const int lanes =
        std::max(1, static_cast<int>(std::lround((racer.maxZ - racer.minZ) / kLaneStep)) + 1);
    grid_.reset(kSlices, lanes, racer.minZ, kLaneStep);
    markCosts(seen, racer);
    propagate(racer.color);
    return chooseLane(racer);
}

void BotPlanner::markCosts(const std::vector<SeenObject>& seen, const RacerState& racer) {
    float finishZ = std::numeric_limits<float>::quiet_NaN();
    for (const SeenObject& o : seen) {
        if (o.kind == SeenKind::Finish) finishZ = o.center.z;
    }
    for (int s = 1; s <= kSlices; ++s) {
        const float x = racer.position.x + static_cast<float>(s) * kSliceDepth;
        const float t = (x - racer.position.x) / racer.speed;
        for (const SeenObject& o : seen) {
            const bool touching = overlapsX(o, x);
            const float ahead = (o.center.x - o.extents.x) - (x + kFront);
            // Most things are nowhere near most slices: only a target being aimed at reaches
            // beyond the slices it stands in.
            const bool aimedAt = o.kind == SeenKind::Target && ahead >= 0 && ahead < kAimRun;
            if (touching || aimedAt) markObject(o, s, t, touching, ahead);
        }
        if (std::isnan(finishZ)) continue;
        const PlanGrid::Axis axis = grid_.axis();
        for (int lane = 0; lane < grid_.lanes(); ++lane) {
            for (int c = 0; c < PlanGrid::kColors; ++c)
                grid_.cost[grid_.state(s, lane, c)] +=
                    kFinishPull * std::fabs(axis.z(lane) - finishZ);
        }
    }
}

void BotPlanner::markObject(const SeenObject& o, int slice, float t, bool touching, float ahead) {
    const float oz = o.lateralSpeed != 0 ? predictZ(o, t) : o.center.z;
    // Motion not yet seen, or guessed wrong, gets room in proportion to the look-ahead.
    const float slack = o.pathMaxZ > o.pathMinZ ? 0.3f + std::fabs(o.lateralSpeed) * t * 0.15f : 0;
    const float hw = o.extents.z;
    const PlanGrid::Axis axis = grid_.axis();
    // Whatever it is, it reaches no lane further off than this; a lane more either way, so
    // that rounding here never leaves out one the tests below would take.
    const float reach = hw + kHalfWidth + slack;
    const float lanes = static_cast<float>(grid_.lanes());
    const int first = static_cast<int>(
        std::clamp(std::floor((oz - reach - axis.minZ) / axis.step) - 1, 0.0f, lanes));
    const int last = static_cast<int>(
        std::clamp(std::ceil((oz + reach - axis.minZ) / axis.step) + 1, -1.0f, lanes - 1));
    for (int lane = first; lane <= last; ++lane) {
        const float dz = std::fabs(axis.z(lane) - oz);
        const auto everyColor = [&](auto&& apply) {
            for (int c = 0; c < PlanGrid::kColors; ++c)
                apply(grid_.cost[grid_.state(slice, lane, c)]);
        };
        switch (o.kind) {
            case SeenKind::Portal:
                if (touching && dz <= hw) grid_.recolor[grid_.cell(slice, lane)] = o.color;
                break;
            case SeenKind::Coin:
                if (touching && dz < hw + kHalfWidth)
                    everyColor([](float& c) { c -= kCoinReward; });
                break;
            case SeenKind::Racer:
                if (touching && dz < hw + kHalfWidth) everyColor([](float& c) { c += kRacerCost; });
                break;
            case SeenKind::Wall:
                // Walls push the racer aside; a plan through one is not followed.
                if (touching && dz < hw + kHalfWidth) everyColor([](float& c) { c = kBlocked; });
                break;
            case SeenKind::Hazard:
            case SeenKind::Finish:
                if (touching && dz < hw + kHalfWidth + slack)
                    everyColor([](float& c) { c = kBlocked; });
                break;
            case SeenKind::Target:
                markTarget(o, slice, lane, dz, slack, touching, ahead);
                break;
        }
    }
}

void BotPlanner::markTarget(const SeenObject& o, int slice, int lane, float dz, float slack,
                            bool touching, float ahead) {
    const float hw = o.extents.z;
    for (int c = 0; c < PlanGrid::kColors; ++c) {
        float& cost = grid_.cost[grid_.state(slice, lane, c)];
        // A target of the racer's colour breaks under a straight run at it; one that changes
        // colour by itself may not keep the colour that long.
        const bool breakable = shooting && c == o.color && !o.changesColor;
        if (touching) {
            const bool hits = dz < hw + kHalfWidth + slack;
            const bool aimed = dz < hw - 0.1f - slack;
            if (hits && !(breakable && aimed)) cost = kBlocked;
        } else if (breakable && ahead >= 0 && ahead < kAimRun) {
            // Half in line: neither clear of it nor shooting it.
            if (dz >= hw - 0.1f - slack && dz < hw + kHalfWidth + slack) cost = kBlocked;
        }
    }
}

void BotPlanner::propagate(int color) {
    const int lanes = grid_.lanes();
    constexpr int kColors = PlanGrid::kColors;
    colors_.assign(kSlices + 1, 0);
    colors_[0] = 1u << color;
    for (int s = 1; s <= kSlices; ++s) {
        colors_[s] = colors_[s - 1];
        for (int lane = 0; lane < lanes; ++lane) {
            const int portal = grid_.recolor[grid_.cell(s, lane)];
            if (portal >= 0) colors_[s] |= 1u << portal;
        }
    }
    // Where a state is blocked, a way from there gets no further than the slice before.
    const auto settle = [this](std::size_t at, int s, float best, int reach) {
        const float cost = grid_.cost[at];
        grid_.through[at] = cost + best;
        grid_.clearTo[at] = std::isinf(cost) ? s - 1 : reach;
    };
    for (int lane = 0; lane < lanes; ++lane) {
        for (int c = 0; c < kColors; ++c)
            settle(grid_.state(kSlices, lane, c), kSlices, 0, kSlices);
    }
    gathered_.resize(static_cast<std::size_t>(lanes));
    gatheredReach_.resize(static_cast<std::size_t>(lanes));
    float* const g = gathered_.data();
    int* const r = gatheredReach_.data();
    for (int s = kSlices - 1; s >= 0; --s) {
        const unsigned possible = colors_[static_cast<std::size_t>(s)];
        // Moves cost more the later they come, so the racer gets out of the way early.
        const float step = kMoveCost * (1 + 0.1f * static_cast<float>(s));
        for (int c = 0; c < kColors; ++c) {
            if ((possible >> c & 1u) == 0) continue;
            // Each next cell once: where a racer of this colour ends up there, its portal's
            // colour if it has one.
            for (int next = 0; next < lanes; ++next) {
                const int portal = grid_.recolor[grid_.cell(s + 1, next)];
                const std::size_t to = grid_.state(s + 1, next, portal >= 0 ? portal : c);
                g[next] = grid_.through[to];
                r[next] = grid_.clearTo[to];
            }
            const auto fromLane = [&](int lane) {
                float b = kBlocked;
                int reach = s;
                for (int next = std::max(0, lane - kReach);
                     next <= std::min(lanes - 1, lane + kReach); ++next) {
                    const float move = step * static_cast<float>(std::abs(next - lane));
                    b = std::min(b, g[next] + move);
                    reach = std::max(reach, r[next]);
                }
                settle(grid_.state(s, lane, c), s, b, reach);
            };
            fromLane(0);
            // The lanes between the edges, where every neighbour is there, in a form the
            // compiler can run several lanes at once.
            static_assert(kReach == 1, "the lanes between the edges reach one lane either way");
            const float stay = step * 0.0f;
            for (int lane = 1; lane < lanes - 1; ++lane) {
                const float b =
                    std::min(std::min(std::min(kBlocked, g[lane - 1] + step), g[lane] + stay),
                             g[lane + 1] + step);
                const int reach =
                    std::max(std::max(std::max(s, r[lane - 1]), r[lane]), r[lane + 1]);
                settle(grid_.state(s, lane, c), s, b, reach);
            }
            if (lanes > 1) fromLane(lanes - 1);
        }
    }
}

BotPlan BotPlanner::chooseLane(const RacerState& racer) const {
    const int lanes = grid_.lanes();
    const float z = std::clamp(racer.position.z, racer.minZ, racer.maxZ);
    const int lane =
        std::clamp(static_cast<int>(std::lround((z - racer.minZ) / kLaneStep)), 0, lanes - 1);
    BotPlan plan{grid_.laneZ(lane), false};
    float b = kBlocked;
    int furthest = 0;
    int fallback = lane;
    // Nearest lanes first, so that ties keep the racer where it is.
    for (int d = 0; d <= kReach; ++d) {
        for (const int next : {lane - d, lane + d}) {
            if (next < 0 || next >= lanes) continue;
            const std::size_t to = grid_.stateAfter(1, next, racer.color);
            const float v = grid_.through[to] + kMoveCost * static_cast<float>(d);
            if (v < b) {
                b = v;
                plan.steerZ = grid_.laneZ(next);
            }
            if (grid_.clearTo[to] > furthest) {
                furthest = grid_.clearTo[to];
                fallback = next;
            }
        }
    }
    plan.clear = !std::isinf(b);
    // No way runs clear: the one that stays clear longest leaves the most time for what has
    // not come into view yet.
    if (!plan.clear) plan.steerZ = grid_.laneZ(fallback);
    return plan;
}

}  // namespace VantorGame
