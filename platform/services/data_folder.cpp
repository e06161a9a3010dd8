#include "platform/services/data_folder.h"

#include <string>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/preferences.h"

namespace platform {

void openDataFolder(Application& app) {
    const std::string& folder = app.config().persistentDataPath;
    if (folder.empty()) return;
    const int stale = removeStaleTemporaries(folder);
    if (stale > 0)
        Log::info("Removed " + std::to_string(stale) + " unfinished writes from " + folder);
    (void)Preferences::of(app);
}

}  // namespace platform
