#pragma once
// The bot's choice of where to steer: a search over the next stretch of track, lane by
// lane and colour by colour, for the cheapest way that runs into nothing it cannot break,
// shoots the targets of its colour that stand in the way, takes the portals that give the
// colours it needs and picks up the coins it can reach.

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
    // The colour after passing `lane` at `slice` for a racer of `color`.
    [[nodiscard]] int colorAfter(int slice, int lane, int color, int lanes) const;

    // Kept from plan to plan, so that planning allocates nothing once they have grown.
    std::vector<float> cost_;
    std::vector<int> recolor_;
    std::vector<float> best_;
    std::vector<int> clearTo_;
};

}  // namespace VantorGame
