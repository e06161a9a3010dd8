#pragma once
// Rewrites the start of a file and keeps whatever the old file held past it, as writing into
// a file opened without truncation does, but as one atomic replacement.

#include <cstdint>
#include <filesystem>
#include <span>

namespace VantorGameEngine {

// Creates the file when absent. Throws platform::FileError naming the path on failure; the
// old file is then untouched.
void overwriteFileStartAtomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes);

}  // namespace VantorGameEngine
