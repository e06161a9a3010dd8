#pragma once
// Registers the loaders of the assets that platform/data reads (prefabs) with the asset cache.

#include <string>

namespace platform {

// Loads prefabs from under `assetsPath`. Calling it again with the same folder does nothing.
void registerDataAssets(const std::string& assetsPath);

}  // namespace platform
