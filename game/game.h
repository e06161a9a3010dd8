#pragma once
// The game layer's public entry point.

namespace VantorGame {

// Registers every game component and record type with the engine's type registry.
// Safe to call more than once.
void registerGameTypes();

}  // namespace VantorGame
