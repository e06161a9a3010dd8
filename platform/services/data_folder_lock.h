#pragma once
// One running game per data folder. The game holds an exclusive lock on the folder's lock
// file ("vantor.lock", flock) for as long as it runs, taken before it touches anything
// there; a tool that only reads holds a shared one, so neither sees the other's writes half
// done nor sweeps away the other's unfinished writes. Locks are never waited for: a folder
// that is held is reported at once. The lock goes with the process (closed file, exit, crash).

#include <filesystem>
#include <stdexcept>

namespace platform {

// Another process holds the folder.
class DataFolderInUse : public std::runtime_error {
public:
    explicit DataFolderInUse(const std::filesystem::path& folder);
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

class DataFolderLock {
public:
    static constexpr const char* kFileName = "vantor.lock";

    // Creates the lock file when missing. Throws DataFolderInUse when any other lock is held,
    // FileError when the lock file cannot be opened.
    [[nodiscard]] static DataFolderLock exclusive(const std::filesystem::path& folder);
    // Creates nothing: without a lock file no game has held the folder, and none is taken.
    // Throws DataFolderInUse when a game holds the folder.
    [[nodiscard]] static DataFolderLock shared(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
