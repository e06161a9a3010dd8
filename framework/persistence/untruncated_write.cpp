/*
 * Merges new bytes over the start of a file's old content in memory, then replaces the file in one
 * step.
 */
#include "framework/persistence/untruncated_write.h"

#include <algorithm>
#include <vector>

#include "platform/services/atomic_file.h"

namespace VantorGameEngine {

void overwriteFileStartAtomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> content;
    if (std::filesystem::exists(path)) content = platform::readFileBytes(path);
    // Grows only: 4 bytes over a 10-byte file leave the last 6 as they were.
    if (content.size() < bytes.size()) content.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), content.begin());
    platform::writeFileAtomically(path, std::span<const std::uint8_t>(content));
}

}  // namespace VantorGameEngine
