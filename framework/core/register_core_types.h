#pragma once

namespace VantorGameEngine {

// Registers the framework core components with their fields. Safe to call more than once.
void registerFrameworkCoreTypes();

}  // namespace VantorGameEngine
