#include <fcntl.h>
#include <unistd.h>

#include "platform/services/durable_write.h"

namespace platform {

void persistWrite(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse to sync a folder.
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace platform
