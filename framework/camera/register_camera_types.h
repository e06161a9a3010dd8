#pragma once

namespace VantorGameEngine {

// Registers the follow cameras, the node shake and the camera fitter with their fields and
// operations. Safe to call more than once.
void registerCameraTypes();

}  // namespace VantorGameEngine
