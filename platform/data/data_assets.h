#pragma once
// Registers the loaders of the assets that platform/data reads (prefabs) with the asset cache,
// and reads the names content uses (content_names.h).

#include <string>

namespace platform {

// Loads prefabs and the content's names from under `assetsPath`; throws DataError naming a
// damaged names file. Calling it again with the same folder does nothing.
void registerDataAssets(const std::string& assetsPath);

}  // namespace platform
