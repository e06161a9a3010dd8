#pragma once

namespace VantorGame {

// Registers the race manager, the track chunks and the finish line. Safe to call more than once.
void registerRaceTypes();

}  // namespace VantorGame
