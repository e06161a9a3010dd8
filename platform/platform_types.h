#pragma once
// The platform layer's entry point for start-up.

#include <string>

namespace platform {

// Registers every engine component type with the type registry and the asset loaders for
// files under `assetsPath`. Safe to call more than once.
void registerPlatformTypes(const std::string& assetsPath);

}  // namespace platform
