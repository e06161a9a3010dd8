#pragma once

namespace VantorGameEngine {

// Registers the level object base and the trigger actions with their fields and operations.
// Safe to call more than once.
void registerLevelTypes();

}  // namespace VantorGameEngine
