#pragma once
// One pooled coin effect flying across a screen, as the fever bonus and the pay-out show it.

#include "framework/menu/menu.h"
#include "platform/core/math.h"

namespace VantorGame::Menus {

// Takes a "CoinParticles" copy from the pool, puts it under the screen and flies it from
// `from` to `to` (world positions) on a task of the screen's own. Does nothing when the
// pool has no such template.
void launchCoin(VantorGameEngine::Menu& screen, platform::Vec3 from, platform::Vec3 to);

}  // namespace VantorGame::Menus
