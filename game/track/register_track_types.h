#pragma once

namespace VantorGame {

// Registers the track objects (path movers, coins, kill zones, fire jets, movers) with their
// fields. Needs the framework's level types first.
void registerTrackTypes();

}  // namespace VantorGame
