#pragma once
// A copy of a runner or of a bullet that only shows, for the screens that display what the shop
// sells: its renderers, animators and what dresses it (clothes binding, colour symbol, the
// bullet's worn trail) run; its body, colliders and controllers stay off, so it neither races
// nor touches anything.

#include <optional>

#include "platform/core/node.h"
#include "platform/data/prefab.h"

namespace VantorGame::Menus {

// Under `parent`, on `layer` (the whole tree) when one is given.
platform::Node* MakeFigure(const platform::Prefab& prefab, platform::Node* parent,
                           std::optional<int> layer = std::nullopt);

}  // namespace VantorGame::Menus
