#pragma once
// The last step of an atomic write, which the host carries out so that the new file outlives
// a crash or a closed page: on the desktop the folder's entry is flushed to the disk; in the
// browser the data folder lives in memory and is copied to the page's IndexedDB store.

#include <filesystem>

namespace platform {

// Best effort: `file` is already in place, and a failure here is not reported.
void persistWrite(const std::filesystem::path& file);

}  // namespace platform
