#pragma once

namespace VantorGame {

// Registers the racers with their fields and the operations scenes may call by name.
// Needs the colour types first.
void registerRacerTypes();

}  // namespace VantorGame
