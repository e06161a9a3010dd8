/*
 * Checks where a chunk's two hooks lie in the world and how ConnectTo() moves the whole chunk to
 * bring one of them onto a given point. The fixture puts a bare chunk at x 10, so local and world
 * positions differ, and tests hang hook nodes under it as needed.
 */
#include "game/race/terrain_chunk.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"

namespace {

using platform::Vec3;
using VantorGame::Side;
using VantorGame::TerrainChunk;

class TerrainChunkTest : public ::testing::Test {
protected:
    TerrainChunkTest() {
        VantorGame::registerGameTypes();
        platform::Scenes::create("Level");
        root = platform::Node::create("Chunk");
        root->setPosition({10, 0, 0});
        chunk = root->addComponent<TerrainChunk>();
    }

    // Takes a position local to the chunk: -50 under a root at 10 lies at -40 in the world.
    platform::Node* hook(const char* name, Vec3 local) {
        platform::Node* n = platform::Node::create(name, root);
        n->setLocalPosition(local);
        return n;
    }

    platform::Harness h;
    platform::Node* root = nullptr;
    TerrainChunk* chunk = nullptr;
};

TEST_F(TerrainChunkTest, HooksAreTheHookNodesOrElseTheRoot) {
    EXPECT_EQ(chunk->LeftHook(), (Vec3{10, 0, 0}));
    EXPECT_EQ(chunk->RightHook(), (Vec3{10, 0, 0}));
    chunk->_leftHook = hook("In", {-50, 0, 0});
    chunk->_rightHook = hook("Out", {50, 1, 0});
    EXPECT_EQ(chunk->LeftHook(), (Vec3{-40, 0, 0}));
    EXPECT_EQ(chunk->RightHook(), (Vec3{60, 1, 0}));
}

TEST_F(TerrainChunkTest, ConnectingLandsTheOppositeHookOnThePoint) {
    chunk->_leftHook = hook("In", {-50, 0, 0});
    chunk->_rightHook = hook("Out", {50, 0, 0});
    struct Case {
        Side side;
        Vec3 landed;
    };
    // Joining on the right puts the left hook on the point: it sits 50 before the root, so the
    // root lands at 150.
    for (Case c : {Case{Side::Right, {150, 0, 0}}, Case{Side::Left, {50, 0, 0}}}) {
        root->setPosition({10, 0, 0});
        chunk->ConnectTo({100, 0, 0}, c.side);
        EXPECT_EQ(root->position(), c.landed) << static_cast<int>(c.side);
        EXPECT_EQ(c.side == Side::Right ? chunk->LeftHook() : chunk->RightHook(),
                  (Vec3{100, 0, 0}));
    }
    root->setPosition({10, 0, 0});
    // A value that is neither side must leave the chunk where it is.
    chunk->ConnectTo({100, 0, 0}, static_cast<Side>(7));
    EXPECT_EQ(root->position(), (Vec3{10, 0, 0}));
}

}  // namespace
