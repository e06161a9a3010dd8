#pragma once
// The bot's choice of where to steer: a search over the next stretch of track, lane by
// lane and colour by colour, for the cheapest way that runs into nothing it cannot break,
// shoots the targets of its colour that stand in the way, takes the portals that give the
// colours it needs and picks up the coins it can reach.

#include <cstddef>
#include <string>
#include <vector>

#include "game/bot/bot_view.h"
#include "platform/core/math.h"

namespace VantorGame {

struct RacerState {
    platform::Vec3 position;
    Point::eCOLOR_POINT color = Point::YELLOW;
    float minZ = -3.5f;
    float maxZ = 3.5f;
    float speed = 40;
};

struct BotPlan {
    // Where the racer should be a moment from now.
    float steerZ = 0;
    // Whether some way through the stretch it looked at runs into nothing.
    bool clear = true;
};

// The stretch ahead as the search sees it: slices along x from the racer (slice 0) on, lanes
// across from the racer's leftmost reach, and in each cell a state per colour, the racer's
// colour after that slice. Kept from plan to plan, so that planning allocates nothing once
// it has grown.
class PlanGrid {
public:
    static constexpr int kColors = Point::kColorCount;

    // `slices` beyond slice 0 and `lanes` lanes from `minZ`, every state free, no portal.
    void reset(int slices, int lanes, float minZ, float laneStep);

    // Where the lanes lie across the track. Loops that store into the grid keep a copy, which
    // those stores cannot change, so that it stays in registers.
    struct Axis {
        float minZ = 0;
        float step = 0;
        [[nodiscard]] float z(int lane) const { return minZ + static_cast<float>(lane) * step; }
    };

    [[nodiscard]] int lanes() const { return static_cast<int>(lanes_); }
    [[nodiscard]] Axis axis() const { return axis_; }
    [[nodiscard]] float laneZ(int lane) const { return axis_.z(lane); }
    [[nodiscard]] std::size_t cell(int slice, int lane) const {
        return static_cast<std::size_t>(slice) * lanes_ + static_cast<std::size_t>(lane);
    }
    [[nodiscard]] std::size_t state(int slice, int lane, int color) const {
        return cell(slice, lane) * kColors + static_cast<std::size_t>(color);
    }
    // The state a racer of `color` is in after passing `lane` at `slice`.
    [[nodiscard]] std::size_t stateAfter(int slice, int lane, int color) const {
        const int portal = recolor[cell(slice, lane)];
        return state(slice, lane, portal >= 0 ? portal : color);
    }

    // By state: what being there costs (infinite: it runs into something), that and the least
    // cost from there to the end of the stretch, and the furthest slice a way from there gets
    // to before it runs into something (the slice before, if it runs into something there).
    // Only cost is cleared by reset; the others are written as the search reaches them.
    std::vector<float> cost;
    std::vector<float> through;
    std::vector<int> clearTo;
    // By cell: the colour a portal there gives, or -1.
    std::vector<int> recolor;

private:
    // Unsigned, unlike the grid's ints, so that a store into the grid leaves it in a register.
    std::size_t lanes_ = 0;
    Axis axis_;
};

class BotPlanner {
public:
    // Lanes are searched this far apart, and the stretch ahead this many units deep.
    static constexpr float kLaneStep = 0.25f;
    static constexpr float kSliceDepth = 1;
    static constexpr int kSlices = 64;
    // Lane steps the racer is planned to cover per slice: slower than a thumb can slide, so
    // that the touch's frame of delay never makes a plan late.
    static constexpr int kReach = 1;

    bool shooting = true;

    [[nodiscard]] BotPlan plan(const std::vector<SeenObject>& seen, const RacerState& racer);

private:
    // What each state costs, from what is seen ahead.
    void markCosts(const std::vector<SeenObject>& seen, const RacerState& racer);
    // What `o` costs the lanes of `slice`, which the racer reaches `t` seconds from now; `o`
    // stands in the slice (`touching`) or `ahead` units beyond the racer's front there.
    void markObject(const SeenObject& o, int slice, float t, bool touching, float ahead);
    // A target: in the way unless the racer has its colour and runs straight at it.
    void markTarget(const SeenObject& o, int slice, int lane, float dz, float slack, bool touching,
                    float ahead);
    // The least cost and furthest clear slice from each state a racer of `color` can be in,
    // from the far end back: at each slice, its own colour and those of the portals up to there.
    // The states of other colours are left as they were; nothing reads them.
    void propagate(int color);
    // The next slice's lane on the cheapest way, or on the way that stays clear longest.
    [[nodiscard]] BotPlan chooseLane(const RacerState& racer) const;

    PlanGrid grid_;
    // By slice, the colours a racer can have there, one bit each; kept for its room.
    std::vector<unsigned> colors_;
    // By lane, one slice's states as a racer of one colour meets them; kept for their room.
    std::vector<float> gathered_;
    std::vector<int> gatheredReach_;
};

}  // namespace VantorGame
