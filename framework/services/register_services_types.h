#pragma once

namespace VantorGameEngine {

// Registers the ads, analytics and notification managers with their fields. Safe to call
// more than once.
void registerServicesTypes();

}  // namespace VantorGameEngine
