#pragma once

namespace VantorGame {

// Registers the race camera. Safe to call more than once.
void registerCameraTypes();

}  // namespace VantorGame
