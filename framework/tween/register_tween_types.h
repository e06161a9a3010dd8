#pragma once

namespace VantorGameEngine {

// Registers the tweens with their fields and operations. Safe to call more than once.
void registerTweenTypes();

}  // namespace VantorGameEngine
