#include "platform/services/data_folder.h"

#include <string>

#include "platform/core/application.h"
#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/data_folder_lock.h"
#include "platform/services/files_together.h"
#include "platform/services/preferences.h"

namespace platform {
namespace {

// The application keeps the folder's lock for as long as it lives.
class HeldDataFolder final : public EngineSystem {
public:
    explicit HeldDataFolder(DataFolderLock lock) : lock_(std::move(lock)) {}

private:
    DataFolderLock lock_;
};

}  // namespace

void openDataFolder(Application& app) {
    const std::string& folder = app.config().persistentDataPath;
    if (folder.empty()) return;
    // Before the sweep: the temporaries of another game on this folder are writes in flight.
    app.addSystem(std::make_unique<HeldDataFolder>(DataFolderLock::exclusive(folder)));
    const int stale = removeStaleTemporaries(folder);
    if (stale > 0)
        Log::info("Removed " + std::to_string(stale) + " unfinished writes from " + folder);
    try {
        (void)completeWritesTogether(folder);
    } catch (const std::exception& e) {
        // The journal stays: every later write together finishes it first or is refused.
        Log::error(std::string("Writes together not finished: ") + e.what());
    }
    (void)Preferences::of(app);
}

}  // namespace platform
