#include "platform/platform_types.h"

#include "platform/data/data_assets.h"

namespace platform {

void registerPlatformTypes(const std::string& assetsPath) {
    registerDataAssets(assetsPath);
}

}  // namespace platform
