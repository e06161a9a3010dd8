#pragma once
// A bullet that loops on a circle wearing a trail, so that a screen shows what the trail looks
// like; every few seconds it takes the next colour a racer can fire, since a trail always shows
// the bullet's own colour.

#include <memory>

#include "game/colours/bullet.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/prefab.h"

namespace VantorGame::Menus {

class TrailShowcase : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TrailShowcase>& type);

    // Around the node, in its own x-y plane.
    float radius = 0.9f;
    // Units per second along the circle.
    float speed = 16;
    // Seconds of each colour.
    float colourSeconds = 1.5f;
    // Where on the circle it starts, in turns.
    float startTurn = 0;

    // Puts a bullet (a figure of `bullet`) on the circle the first time; wears `trail` from then.
    void Show(const platform::Prefab& bullet, const std::shared_ptr<platform::Prefab>& trail);

    void update() override;

private:
    platform::Ref<Bullet> ball_;
    float angle_ = -1;
    float colourTime_ = 0;
    int colour_ = 0;
};

}  // namespace VantorGame::Menus
