/*
 * Joins track pieces by shifting a whole chunk until one of its hooks meets a given point, without
 * rotating it.
 */
#include "game/race/terrain_chunk.h"

namespace VantorGame {

platform::Vec3 TerrainChunk::RightHook() const {
    return _rightHook ? _rightHook->position() : node()->position();
}

platform::Vec3 TerrainChunk::LeftHook() const {
    return _leftHook ? _leftHook->position() : node()->position();
}

void TerrainChunk::ConnectTo(platform::Vec3 aToHook, Side aToHookSide) {
    platform::Node& self = *node();
    switch (aToHookSide) {
        case Side::Right:
            // Root at x 5, entry hook at 2, target 30: the root moves to 33.
            self.setPosition(aToHook + (self.position() - LeftHook()));
            break;
        case Side::Left:
            self.setPosition(aToHook + (self.position() - RightHook()));
            break;
    }
}

}  // namespace VantorGame
