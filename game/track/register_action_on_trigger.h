#pragma once

namespace VantorGame {

// Registers the 3D trigger actions; the framework's level types must be registered first.
// Safe to call more than once.
void registerActionOnTriggerType();

}  // namespace VantorGame
