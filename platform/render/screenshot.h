#pragma once
// Writes the last rendered frame (the window's back buffer) to a PNG, top row first.

#include <string>

namespace platform {

// False, with the reason logged naming the file, when there is no frame or the file
// cannot be written.
bool saveScreenshot(const std::string& pngPath);

}  // namespace platform
