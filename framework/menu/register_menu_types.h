#pragma once
// Registers the menu framework's components with their fields and the operations that buttons,
// toggles and animation events call by name. Calling it again does nothing.

namespace VantorGameEngine {

void registerMenuTypes();

}  // namespace VantorGameEngine
