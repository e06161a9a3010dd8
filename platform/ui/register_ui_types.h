#pragma once
// Registers the UI components ("platform.Canvas", "platform.Image", "platform.Button", ...)
// with their fields, and the font loader (TrueType files under the assets folder).
// Calling it again does nothing.

namespace platform {

void registerUiTypes();

}  // namespace platform
