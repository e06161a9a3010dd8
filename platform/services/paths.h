#pragma once
// Where the game's files are: the persistent data folder (saves, preferences), the
// assets folder (scenes, prefabs, fonts, sounds) and the streaming assets folder
// (<assets>/streaming, files read as they are at run time).
//
// Persistent data folder, first that applies:
//   1. the --data-dir flag (PathsConfig::dataDirFlag)
//   2. the environment variable VANTOR_DATA_DIR
//   3. $XDG_DATA_HOME/vantor            (only when XDG_DATA_HOME is an absolute path)
//   4. $HOME/.local/share/vantor
// It is made absolute (against the current folder) and, for the game, created with its
// parents when missing.
//
// Assets folder, first that applies:
//   1. the environment variable VANTOR_ASSETS_DIR (it must then name a folder: a
//      wrong value is an error, not a reason to look elsewhere)
//   2. PathsConfig::installedAssetsDir, taken from the executable's folder (installed)
//   3. "assets" beside the executable (the build tree links the repository's there)
// The current folder is never searched: an "assets" folder that happens to be there must
// not replace the game's own.
//
// Environment values that are empty count as unset. Errors are std::runtime_error
// with a message naming the folder and the reason.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads one environment variable; std::nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real process environment (getenv).
[[nodiscard]] EnvironmentLookup processEnvironment();

// The folder holding the running executable (from /proc/self/exe); empty when unknown.
[[nodiscard]] std::filesystem::path executableDirectory();

struct PathsConfig {
    std::string dataDirFlag;  // value of --data-dir; empty when not given
    // Where an installed executable's assets are, relative to its folder (or absolute);
    // empty for none.
    std::filesystem::path installedAssetsDir;
    std::filesystem::path executableDir;  // empty: executableDirectory()
    std::filesystem::path currentDir;     // empty: std::filesystem::current_path()
    EnvironmentLookup environment;        // empty: processEnvironment()
};

struct Paths {
    std::filesystem::path persistentDataPath;
    std::filesystem::path streamingAssetsPath;  // assetsPath / "streaming" (it need not exist)
    std::filesystem::path assetsPath;

    // Both folders; throws std::runtime_error when the data folder cannot be created
    // or no assets folder is found.
    [[nodiscard]] static Paths resolve(const PathsConfig& config);
};

// The persistent data folder alone, created when missing (for tools that need no assets).
[[nodiscard]] std::filesystem::path resolvePersistentDataPath(const PathsConfig& config);
// The persistent data folder that would be used, absolute, without creating or checking it
// (for tools that only look).
[[nodiscard]] std::filesystem::path choosePersistentDataPath(const PathsConfig& config);
// The assets folder alone; throws when none is found, listing the places looked at.
[[nodiscard]] std::filesystem::path resolveAssetsPath(const PathsConfig& config);

}  // namespace platform
