#pragma once
// The framework layer's public entry point.

namespace VantorGameEngine {

// Registers every framework component and record type with the engine's type registry.
// Safe to call more than once.
void registerFrameworkTypes();

}  // namespace VantorGameEngine
