/*
 * Makes a display-only copy of a prefab. The copy is built under an inactive holder, each
 * component that shows() does not accept is disabled, and only then does the copy move to its real
 * parent.
 */
#include "game/menus/figure.h"

#include "game/colours/bullet_trail.h"
#include "game/colours/color_symbol.h"
#include "game/colours/trail_wiggle.h"
#include "game/racer/jersey_bone_breaker.h"
#include "platform/anim/animator.h"
#include "platform/core/node_walk.h"
#include "platform/render/renderer.h"

namespace VantorGame::Menus {
namespace {

// A list of what may run: a new component that a figure needs for its looks must be added here, or
// it stays disabled in the copies.
bool shows(const platform::Component& c) {
    return dynamic_cast<const platform::Renderer*>(&c) != nullptr ||
           dynamic_cast<const platform::Animator*>(&c) != nullptr ||
           dynamic_cast<const JerseyBoneBreaker*>(&c) != nullptr ||
           dynamic_cast<const ColorSymbol*>(&c) != nullptr ||
           dynamic_cast<const BulletTrail*>(&c) != nullptr ||
           dynamic_cast<const TrailWiggle*>(&c) != nullptr;
}

}  // namespace

platform::Node* MakeFigure(const platform::Prefab& prefab, platform::Node* parent,
                           std::optional<int> layer) {
    // Built inactive, so that nothing but what shows ever starts.
    platform::Node* holder = platform::Node::create("Figure", parent);
    holder->setActive(false);
    platform::Node* figure = prefab.instantiate(holder);
    platform::walkTree(*figure, [&](platform::Node& node) {
        if (layer) node.setLayer(*layer);
        for (platform::Component* c : node.components()) {
            if (!shows(*c)) c->setEnabled(false);
        }
        return platform::WalkStep::Continue;
    });
    // From here on the copy can become active, so the walk above must have finished turning
    // components off.
    figure->setParent(parent, false);
    // Comes after the move, since the holder would otherwise take the copy with it.
    platform::Object::destroyImmediate(holder);
    return figure;
}

}  // namespace VantorGame::Menus
