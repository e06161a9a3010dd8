/*
 * Guards a data folder with a non-blocking flock on a file inside it. exclusive() and shared()
 * open the file, lock it through lockOrThrow and hand the descriptor to a DataFolderLock, which
 * closes it, and so releases the lock, when destroyed or assigned over. A descriptor of -1 marks
 * an object that holds nothing.
 */
#include "platform/services/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/services/atomic_file.h"

namespace platform {
namespace {

// Retries when a signal interrupts the open. O_CLOEXEC matters because a program started from this
// process would otherwise inherit the descriptor and could keep the lock held after it is closed
// here.
int openLockFile(const std::filesystem::path& file, int flags) {
    for (;;) {
        const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// Takes the lock without waiting; closes `fd` and throws when another process holds it.
void lockOrThrow(int fd, int operation, const std::filesystem::path& folder,
                 const std::filesystem::path& file) {
    int result = 0;
    do {
        result = ::flock(fd, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    // Saved first, since close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) throw DataFolderInUse(folder);
    throw FileError("cannot lock", file, error);
}

}  // namespace

DataFolderInUse::DataFolderInUse(const std::filesystem::path& folder)
    : std::runtime_error("the data folder " + folder.string() +
                         " is in use by another running game"),
      folder_(folder) {}

DataFolderLock DataFolderLock::exclusive(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = openLockFile(file, O_RDWR | O_CREAT);
    if (fd < 0) throw FileError("cannot open the lock file", file, errno);
    lockOrThrow(fd, LOCK_EX, folder, file);
    return DataFolderLock(fd);
}

DataFolderLock DataFolderLock::shared(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = openLockFile(file, O_RDONLY);
    if (fd < 0) {
        // The resulting object holds no lock, and its destructor has nothing to close.
        if (errno == ENOENT) return DataFolderLock(-1);
        throw FileError("cannot open the lock file", file, errno);
    }
    lockOrThrow(fd, LOCK_SH, folder, file);
    return DataFolderLock(fd);
}

// The source is left at -1, so one descriptor is never closed by two owners.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this test, self-assignment would close the descriptor, losing the lock, and then
    // keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
