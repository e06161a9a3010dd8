#pragma once
// A kill zone, a fire jet's flames or a side wall: what the racer must keep clear of without
// it being a target. Its colliders are on its node; the enabled obstacles are listed
// (platform::EnabledList) for the autoplay bot.

#include "game/track/track_volumes.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace VantorGame {

class Obstacle : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Obstacle>& type);

    // A side wall pushes the racer aside; anything else kills it.
    bool wall = false;

    [[nodiscard]] const TrackVolumes& volumes() const { return volumes_; }

    void onEnable() override;
    void onDisable() override;

private:
    TrackVolumes volumes_;
};

}  // namespace VantorGame
