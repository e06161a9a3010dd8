#pragma once

namespace VantorGame {

// Registers the rivals, their marks and their brain. Needs the racer types first.
void registerRivalsTypes();

}  // namespace VantorGame
