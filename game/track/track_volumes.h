#pragma once
// The colliders a thing on the track is seen and struck by, kept by the thing as it is
// enabled, and the first of them that is live now. The things keep lists of themselves as
// they enable and disable (platform::EnabledList), so that the autoplay bot and the level maps
// look them up instead of searching the scenes.

#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace VantorGame {

using TrackVolumes = std::vector<platform::Ref<platform::Collider>>;

// The colliders on `node`, in its order, in place of what `into` held.
void collectVolumes(const platform::Node& node, TrackVolumes& into);

// Enabled on an active node and not about to go.
[[nodiscard]] bool isLive(const platform::Collider& volume);
// The first live one; none when there is none.
[[nodiscard]] const platform::Collider* liveVolume(const TrackVolumes& volumes);

}  // namespace VantorGame
