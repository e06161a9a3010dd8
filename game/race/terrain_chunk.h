#pragma once
// A piece of track: a node tree with an entry hook and an exit hook, snapped to the previous
// piece by translation so that the pieces join without a seam.

#include "game/race/side.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGame {

class TerrainChunk : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TerrainChunk>& type);

    // Exit point, where the next chunk attaches; the root when not set.
    platform::Ref<platform::Node> _rightHook;
    // Entry point, where the chunk attaches to the previous one; the root when not set.
    platform::Ref<platform::Node> _leftHook;

    [[nodiscard]] platform::Vec3 RightHook() const;
    [[nodiscard]] platform::Vec3 LeftHook() const;

    // Moves the chunk so that its hook opposite to `aToHookSide` lands on `aToHook`.
    void ConnectTo(platform::Vec3 aToHook, Side aToHookSide);
};

}  // namespace VantorGame
