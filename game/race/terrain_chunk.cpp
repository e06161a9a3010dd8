/*
 * Places a chunk by moving its root so that one of its hooks meets a given point.
 */
#include "game/race/terrain_chunk.h"

#include "platform/core/type_registry.h"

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
            // The root keeps its offset from the hook: with the root at x 10 and the left hook at
            // x 4, a target of 100 puts the root at 106. Rotation is not changed.
            self.setPosition(aToHook + (self.position() - LeftHook()));
            break;
        case Side::Left:
            self.setPosition(aToHook + (self.position() - RightHook()));
            break;
    }
}

void TerrainChunk::reflect(platform::TypeBuilder<TerrainChunk>& type) {
    type.name("VantorGame.TerrainChunk")
        .field("_rightHook", &TerrainChunk::_rightHook)
        .field("_leftHook", &TerrainChunk::_leftHook);
}

}  // namespace VantorGame
