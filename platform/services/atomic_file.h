#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// Errors: every function here reports failure by throwing platform::FileError (a
// std::runtime_error) whose message names the path and the system's reason, e.g.
//   cannot write /home/a/.local/share/vantor/preferences.json: No space left on device
// A missing file is an error for readFile too; test with std::filesystem::exists first
// when absence is normal.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileError : public std::runtime_error {
public:
    // `what()` is "<action> <path>: <reason>"; `errorNumber` is the errno value, or 0.
    FileError(std::string_view action, const std::filesystem::path& path, int errorNumber);
    FileError(std::string_view action, const std::filesystem::path& path, std::string_view reason);

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path path_;
    int errorNumber_ = 0;
};

// Replaces the file at `path` with `bytes`, or leaves it as it was.
// Writes a temporary file beside the target (same folder, so the rename stays on one
// file system), flushes it to the disk (fsync), renames it over the target and then
// has the host make the new entry durable (platform/services/durable_write.h: the folder
// synced, or the browser's copy to IndexedDB). A crash at any moment leaves either the old
// file or the new one, never part of one. On failure the temporary is removed, the old file is
// untouched and FileError names the path. An existing target keeps its permission bits. The folder
// must exist. `bytes` may hold any bytes (it is not text).
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The whole content of the file at `path`; throws FileError naming the path when the
// file is missing, is not a regular file (a pipe is refused at once, not waited on) or
// cannot be read.
[[nodiscard]] std::string readFile(const std::filesystem::path& path);
[[nodiscard]] std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

// Removes the temporaries that writes interrupted by a crash or a kill left in `folder` and
// the folders below it (files named "<name>.tmp-..." by writeFileAtomically); other files are
// left alone. Call it
// at start-up, before anything writes there. Returns how many were removed; a folder that
// cannot be listed removes none.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Keeps a file that cannot be decoded aside instead of letting a later write replace
// it: renames `path` to "<path>.bad", or to "<path>.2.bad", "<path>.3.bad", ... when
// that name is taken, so an earlier bad file is never overwritten. Returns the new
// path; throws FileError when the rename fails.
std::filesystem::path moveAsideAsBad(const std::filesystem::path& path);

}  // namespace platform
