#pragma once
// The finish target: takes a bullet of any colour and scores it 6, 4, 3, 2 or 1 by how close
// to its centre it struck; only the first bullet counts. A racer running into it dies.

#include "game/colours/point.h"

namespace VantorGame {

class Finish : public Point {
public:
    static void reflect(platform::TypeBuilder<Finish>& type);

    [[nodiscard]] bool isFinishBoard() const override { return true; }
    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // The points of a hit at `distance` from the centre, in the target's plane.
    [[nodiscard]] int PointsAt(float distance) const;

private:
    // Width of one ring, and the radius of the centre.
    float targetSegmentSize = 0.1f;
    float targetSegmentMidSize = 0.05f;
};

}  // namespace VantorGame
