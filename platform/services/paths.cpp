/*
 * Finds the folders the game keeps its data in and reads its assets from. Both searches take their
 * inputs from PathsConfig, where an empty executable folder, current folder or lookup falls back
 * to the real process. The data search stops at the first source that is set, and only then is the
 * folder created; the assets search tests its candidates on disk and creates nothing.
 * Paths::resolve() runs the data search first, so the data folder already exists when a missing
 * assets folder is reported.
 */
#include "platform/services/paths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Turning an empty value into nullopt lets the callers' chains fall through: with VANTOR_DATA_DIR
// set to "", the next source is tried instead of the current folder being chosen.
std::optional<std::string> lookup(const PathsConfig& config, const std::string& name) {
    std::optional<std::string> value =
        config.environment ? config.environment(name) : processEnvironment()(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::filesystem::path currentDirOf(const PathsConfig& config) {
    if (!config.currentDir.empty()) return config.currentDir;
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) throw std::runtime_error("cannot read the current folder: " + ec.message());
    return cwd;
}

// Works on the text of the path alone, so it accepts folders that do not exist yet and does not
// follow links. With base /home/a, "../b/" becomes /home/b. A relative p gives an absolute result
// only if base is absolute.
std::filesystem::path absoluteFrom(const std::filesystem::path& base,
                                   const std::filesystem::path& p) {
    std::filesystem::path result = (p.is_absolute() ? p : base / p).lexically_normal();
    // "a/b/" normalises to "a/b/"; drop the trailing separator so paths compare and print plainly.
    if (!result.has_filename() && result.has_parent_path() && result != result.root_path())
        result = result.parent_path();
    return result;
}

// A missing path or a failed query gives false instead of an exception. Links are followed, so a
// link to a folder counts as one.
bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

struct ChosenFolder {
    std::filesystem::path path;
    std::string source;  // what chose it, for errors
};

// The first source that is set wins without a look at the disk; if its folder later proves
// unusable, the next source is not tried. A relative XDG_DATA_HOME is passed over and HOME is
// used.
ChosenFolder chooseDataFolder(const PathsConfig& config) {
    ChosenFolder chosen;
    if (!config.dataDirFlag.empty()) {
        chosen = {config.dataDirFlag, "--data-dir"};
    } else if (auto env = lookup(config, "VANTOR_DATA_DIR")) {
        chosen = {*env, "VANTOR_DATA_DIR"};
    } else if (auto xdg = lookup(config, "XDG_DATA_HOME");
               xdg && std::filesystem::path(*xdg).is_absolute()) {
        chosen = {std::filesystem::path(*xdg) / "vantor", "XDG_DATA_HOME"};
    } else if (auto home = lookup(config, "HOME")) {
        chosen = {std::filesystem::path(*home) / ".local" / "share" / "vantor", "HOME"};
    } else {
        throw std::runtime_error(
            "cannot choose the persistent data folder: none of --data-dir, VANTOR_DATA_DIR, "
            "XDG_DATA_HOME "
            "and HOME is set");
    }
    chosen.path = absoluteFrom(currentDirOf(config), chosen.path);
    return chosen;
}

}  // namespace

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // getenv returns a pointer into storage that a later change of the environment may alter,
        // so the text is copied at once.
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path executableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The empty path makes resolveAssetsPath() skip the candidates beside the executable.
    if (ec) return {};
    return exe.parent_path();
}

std::filesystem::path choosePersistentDataPath(const PathsConfig& config) {
    return chooseDataFolder(config).path;
}

std::filesystem::path resolvePersistentDataPath(const PathsConfig& config) {
    const ChosenFolder chosen = chooseDataFolder(config);
    std::error_code ec;
    std::filesystem::create_directories(chosen.path, ec);
    if (ec) {
        throw std::runtime_error("cannot create the persistent data folder " +
                                 chosen.path.string() + " (from " + chosen.source +
                                 "): " + ec.message());
    }
    // Tests the outcome itself, so that a path existing as something other than a folder is
    // refused even if create_directories gave no error.
    if (!isFolder(chosen.path)) {
        throw std::runtime_error("cannot use the persistent data folder " + chosen.path.string() +
                                 " (from " + chosen.source + "): it exists and is not a folder");
    }
    return chosen.path;
}

std::filesystem::path resolveAssetsPath(const PathsConfig& config) {
    const std::filesystem::path cwd = currentDirOf(config);
    if (auto env = lookup(config, "VANTOR_ASSETS_DIR")) {
        const std::filesystem::path p = absoluteFrom(cwd, *env);
        if (!isFolder(p))
            throw std::runtime_error("VANTOR_ASSETS_DIR names " + p.string() +
                                     ", which is not a folder");
        return p;
    }
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path exeDir =
        config.executableDir.empty() ? executableDirectory() : config.executableDir;
    if (!exeDir.empty()) {
        // Joining with an absolute right side yields that side alone, which is how an absolute
        // installedAssetsDir works. A relative one is joined: /opt/g/bin with "../share/g" gives
        // /opt/g/share/g.
        if (!config.installedAssetsDir.empty())
            candidates.push_back(absoluteFrom(cwd, exeDir / config.installedAssetsDir));
        candidates.push_back(absoluteFrom(cwd, exeDir / "assets"));
    }
    for (const auto& c : candidates) {
        if (isFolder(c)) return c;
    }
    std::string looked;
    for (const auto& c : candidates) looked += (looked.empty() ? "" : ", ") + c.string();
    throw std::runtime_error("cannot find the assets folder; set VANTOR_ASSETS_DIR. Looked in: " +
                             looked);
}

Paths Paths::resolve(const PathsConfig& config) {
    Paths paths;
    paths.persistentDataPath = resolvePersistentDataPath(config);
    paths.assetsPath = resolveAssetsPath(config);
    paths.streamingAssetsPath = paths.assetsPath / "streaming";
    return paths;
}

}  // namespace platform
