#pragma once
// What the autoplay bot sees: the things on the track ahead of the racer that the race
// camera shows, with their colours, extents and motion. Nothing behind the racer or
// outside the picture is in it, and nothing a player could not see on the screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/colours/point.h"
#include "platform/core/math.h"

namespace platform {
class Camera;
}

namespace VantorGame {

enum class SeenKind {
    Target,  // breaks under its own colour
    Finish,  // the finish board: shot for the multiplier, never run into
    Portal,  // recolours the racer passing through
    Coin,
    Hazard,  // kill zones and burning fire jets
    Wall,    // side walls: they push the racer aside
    Racer,   // another racer, which the racer runs through but had better not run inside
};

struct SeenObject {
    std::uint64_t id = 0;
    SeenKind kind = SeenKind::Hazard;
    Point::eCOLOR_POINT color = Point::YELLOW;
    platform::Vec3 center;
    platform::Vec3 extents;  // half the size along each axis
    // Across the lanes (z) per second, measured from where it was seen in the last frame.
    float lateralSpeed = 0;
    // The lateral span its drawn path covers (a still object: its own position).
    float pathMinZ = 0;
    float pathMaxZ = 0;
    bool changesColor = false;
};

// Whether the camera shows some of the box: a corner or the centre inside its picture.
[[nodiscard]] bool cameraShows(const platform::Camera& camera, platform::Vec3 center,
                               platform::Vec3 extents);

// The things on the loaded track that `wanted` accepts, in place of what `into` held.
// Nothing of them moves: motion is measured between looks. `wanted` judges by position and
// size alone: the path span is worked out only for what it keeps.
void collectTrackContents(std::vector<SeenObject>& into,
                          const std::function<bool(const SeenObject&)>& wanted);

// Everything on the loaded track, seen or not: what a level map shows.
[[nodiscard]] std::vector<SeenObject> trackContents();

class BotView {
public:
    // Looks at the loaded scenes from `camera`; `racer` is the racer's position.
    // `dt` is the time since the last look, for the motion of what was seen then.
    void look(const platform::Camera& camera, platform::Vec3 racer, float dt);

    [[nodiscard]] const std::vector<SeenObject>& objects() const { return objects_; }

private:
    // Both kept from look to look, so that looking allocates nothing once they have grown.
    std::vector<SeenObject> objects_;
    std::vector<SeenObject> previous_;
};

}  // namespace VantorGame
