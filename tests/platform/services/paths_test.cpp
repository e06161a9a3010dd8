/*
 * Tests how the data and assets folders are chosen. Each candidate comes from a PathsConfig: a
 * command-line flag, an environment lookup, the executable's folder, the current folder and an
 * installed location. Most tests use isolated(), which places all of these inside a temporary
 * root, so the machine's own settings have no influence. For data the order is flag, variable, XDG
 * folder, home. For assets it is variable, installed folder, then the one beside the executable.
 * The last tests use the real process.
 */
#include "platform/services/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "temp_folder.h"

namespace {

using platform::Paths;
using platform::PathsConfig;
using platform::testing_support::TempFolder;

platform::EnvironmentLookup env(std::map<std::string, std::string> values) {
    // The returned function owns the map, so it outlives the caller's copy. An unset name gives
    // nullopt and a variable set to nothing gives an empty string, which lets tests tell the two
    // apart.
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// A config that sees only what the test gives it: a fake environment, a fake
// executable folder and a fake current folder, all inside `root`.
PathsConfig isolated(const TempFolder& root, std::map<std::string, std::string> values = {}) {
    PathsConfig c;
    c.environment = env(std::move(values));
    // Only bin and cwd are created. A test that needs an assets, home or share folder makes it
    // itself, and can therefore also check that none appeared.
    c.executableDir = root / "bin";
    c.currentDir = root / "cwd";
    std::filesystem::create_directories(c.executableDir);
    std::filesystem::create_directories(c.currentDir);
    return c;
}

TEST(Paths, DataDirFlagWinsOverTheVariable) {
    TempFolder root;
    PathsConfig c = isolated(
        root, {{"VANTOR_DATA_DIR", (root / "fromEnv").string()}, {"HOME", root.path().string()}});
    c.dataDirFlag = (root / "fromFlag").string();
    EXPECT_EQ(platform::resolvePersistentDataPath(c), root / "fromFlag");
    EXPECT_TRUE(std::filesystem::is_directory(root / "fromFlag"));
    // The losing candidate must not be created as a side effect of being considered.
    EXPECT_FALSE(std::filesystem::exists(root / "fromEnv"));
}

TEST(Paths, VariableWinsOverTheDefaults) {
    TempFolder root;
    PathsConfig c = isolated(root, {{"VANTOR_DATA_DIR", (root / "fromEnv").string()},
                                    {"XDG_DATA_HOME", (root / "xdg").string()},
                                    {"HOME", root.path().string()}});
    // The folder from the variable is used exactly as given. The XDG and home defaults tested
    // below get a "vantor" folder added, as they are shared with other programs.
    EXPECT_EQ(platform::resolvePersistentDataPath(c), root / "fromEnv");
}

TEST(Paths, DefaultsToXdgDataHomeThenHome) {
    TempFolder root;
    PathsConfig c = isolated(
        root, {{"XDG_DATA_HOME", (root / "xdg").string()}, {"HOME", (root / "home").string()}});
    EXPECT_EQ(platform::resolvePersistentDataPath(c), root / "xdg" / "vantor");

    PathsConfig h = isolated(root, {{"HOME", (root / "home").string()}});
    EXPECT_EQ(platform::resolvePersistentDataPath(h),
              root / "home" / ".local" / "share" / "vantor");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "vantor"));

    // Empty or relative XDG_DATA_HOME is ignored, as the XDG base-directory rules say.
    PathsConfig e = isolated(
        root, {{"XDG_DATA_HOME", ""}, {"VANTOR_DATA_DIR", ""}, {"HOME", (root / "home").string()}});
    EXPECT_EQ(platform::resolvePersistentDataPath(e),
              root / "home" / ".local" / "share" / "vantor");
    PathsConfig r =
        isolated(root, {{"XDG_DATA_HOME", "relative"}, {"HOME", (root / "home").string()}});
    EXPECT_EQ(platform::resolvePersistentDataPath(r),
              root / "home" / ".local" / "share" / "vantor");
}

TEST(Paths, RelativeDataDirIsTakenFromTheCurrentFolder) {
    TempFolder root;
    PathsConfig c = isolated(root);
    // The trailing slash is deliberate. std::filesystem treats "dir/" and "dir" as different
    // paths, so the comparison holds only if the result is normalised.
    c.dataDirFlag = "saves/dir/";
    EXPECT_EQ(platform::resolvePersistentDataPath(c), root / "cwd" / "saves" / "dir");
}

TEST(Paths, NothingToGoOnIsAClearError) {
    TempFolder root;
    // No flag and no variables are given, not even HOME. The function has to throw rather than
    // fall back to the current folder.
    PathsConfig c = isolated(root);
    try {
        (void)platform::resolvePersistentDataPath(c);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
    }
}

TEST(Paths, UncreatableDataFolderNamesTheFolderAndReason) {
    TempFolder root;
    { std::ofstream(root / "plainfile") << "x"; }
    PathsConfig c = isolated(root);
    c.dataDirFlag = (root / "plainfile" / "sub").string();
    try {
        (void)platform::resolvePersistentDataPath(c);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find((root / "plainfile" / "sub").string()), std::string::npos) << what;
        // The message has to name the setting the path came from, so the user knows what to
        // change.
        EXPECT_NE(what.find("--data-dir"), std::string::npos) << what;
        EXPECT_NE(what.find("cannot create"), std::string::npos) << what;
    }

    // Now the path itself exists, but as a file. Finding something there is not enough, since it
    // must be a folder.
    c.dataDirFlag = (root / "plainfile").string();
    try {
        (void)platform::resolvePersistentDataPath(c);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // "cannot create ...: Not a directory" or "cannot use ...: it exists and is not a folder"
        const std::string what = e.what();
        EXPECT_NE(what.find((root / "plainfile").string()), std::string::npos) << what;
        // Either wording will do, because the failure may surface while creating the folder or in
        // a check afterwards.
        EXPECT_TRUE(what.find("Not a directory") != std::string::npos ||
                    what.find("not a folder") != std::string::npos)
            << what;
    }
}

TEST(Paths, AssetsFromTheVariableFirst) {
    TempFolder root;
    std::filesystem::create_directories(root / "envassets");
    // This folder would be a valid choice as well, so the result shows that the variable is
    // consulted first.
    std::filesystem::create_directories(root / "bin" / "assets");
    PathsConfig c = isolated(root, {{"VANTOR_ASSETS_DIR", (root / "envassets").string()}});
    EXPECT_EQ(platform::resolveAssetsPath(c), root / "envassets");
}

TEST(Paths, AssetsVariableNamingNoFolderIsAnError) {
    TempFolder root;
    // A usable folder sits beside the executable, yet a wrong variable must raise an error.
    // Falling back quietly would hide the typing mistake and load other assets than those asked
    // for.
    std::filesystem::create_directories(root / "bin" / "assets");
    PathsConfig c = isolated(root, {{"VANTOR_ASSETS_DIR", (root / "nothing").string()}});
    try {
        (void)platform::resolveAssetsPath(c);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("VANTOR_ASSETS_DIR"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find((root / "nothing").string()), std::string::npos)
            << e.what();
    }
}

TEST(Paths, AssetsSearchOrder) {
    TempFolder root;
    PathsConfig c = isolated(root);
    // A relative installed folder starts from the executable's folder: root/bin joined with
    // ../share/games/vantor/assets gives root/share/games/vantor/assets. This lets an installed
    // tree be moved as a whole.
    c.installedAssetsDir = "../share/games/vantor/assets";
    std::filesystem::create_directories(root / "bin" / "assets");
    // The installed folder does not exist yet, so the search passes over it without an error,
    // unlike a wrong variable.
    EXPECT_EQ(platform::resolveAssetsPath(c), root / "bin" / "assets");
    std::filesystem::create_directories(root / "share" / "games" / "vantor" / "assets");
    // Both folders exist now and the installed one takes precedence.
    EXPECT_EQ(platform::resolveAssetsPath(c), root / "share" / "games" / "vantor" / "assets");
    // An absolute installed folder is used as it stands, without joining it to the executable's
    // folder.
    c.installedAssetsDir = root / "elsewhere";
    std::filesystem::create_directories(root / "elsewhere");
    EXPECT_EQ(platform::resolveAssetsPath(c), root / "elsewhere");
}

// An "assets" folder where the game happens to be started must not replace the game's own.
TEST(Paths, AnAssetsFolderInTheCurrentFolderIsNeverUsed) {
    TempFolder root;
    PathsConfig c = isolated(root);
    c.installedAssetsDir = "../share/games/vantor/assets";
    std::filesystem::create_directories(root / "cwd" / "assets");
    std::filesystem::create_directories(root / "share" / "games" / "vantor" / "assets");
    EXPECT_EQ(platform::resolveAssetsPath(c), root / "share" / "games" / "vantor" / "assets");
    // Only the assets folder in the current folder is left, and the search must fail rather than
    // take it.
    std::filesystem::remove_all(root / "share");
    EXPECT_THROW((void)platform::resolveAssetsPath(c), std::runtime_error);
}

TEST(Paths, NoAssetsFolderListsThePlacesLookedAt) {
    TempFolder root;
    PathsConfig c = isolated(root);
    c.installedAssetsDir = "../share/games/vantor/assets";
    try {
        (void)platform::resolveAssetsPath(c);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // The place is listed in its resolved form, without the dots of the relative setting, so
        // the user can look there directly.
        EXPECT_NE(what.find((root / "share" / "games" / "vantor" / "assets").string()),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find((root / "bin" / "assets").string()), std::string::npos) << what;
        EXPECT_NE(what.find("VANTOR_ASSETS_DIR"), std::string::npos) << what;
    }
}

TEST(Paths, ResolveFillsAllThree) {
    TempFolder root;
    std::filesystem::create_directories(root / "bin" / "assets");
    PathsConfig c = isolated(root, {{"VANTOR_DATA_DIR", (root / "data").string()}});
    const Paths p = Paths::resolve(c);
    EXPECT_EQ(p.persistentDataPath, root / "data");
    EXPECT_EQ(p.assetsPath, root / "bin" / "assets");
    // The streaming path is derived from the assets path. The test never makes that folder, so
    // resolving does not depend on it being there beforehand.
    EXPECT_EQ(p.streamingAssetsPath, root / "bin" / "assets" / "streaming");
}

// Tools that only look at a data folder must not leave one behind.
TEST(Paths, ChoosingTheDataFolderCreatesNothing) {
    TempFolder root;
    PathsConfig c = isolated(root, {{"HOME", (root / "home").string()}});
    // The same choice as resolvePersistentDataPath makes, but without creating the folder. The
    // relative flag below is also joined to the current folder as it is there.
    EXPECT_EQ(platform::choosePersistentDataPath(c), root / "home" / ".local" / "share" / "vantor");
    c.dataDirFlag = "missing/data";
    EXPECT_EQ(platform::choosePersistentDataPath(c), root / "cwd" / "missing" / "data");
    // The home folder itself was never made, so this catches the creation of any parent folder
    // too.
    EXPECT_FALSE(std::filesystem::exists(root / "home"));
    EXPECT_FALSE(std::filesystem::exists(root / "cwd" / "missing"));
}

TEST(Paths, ProcessEnvironmentReadsRealVariables) {
    ::setenv("VANTOR_PATHS_TEST_VARIABLE", "value", 1);
    EXPECT_EQ(platform::processEnvironment()("VANTOR_PATHS_TEST_VARIABLE"),
              std::optional<std::string>("value"));
    ::unsetenv("VANTOR_PATHS_TEST_VARIABLE");
    // A variable that has been removed must come back as nullopt and not as an empty string, as in
    // the fake lookup above.
    EXPECT_EQ(platform::processEnvironment()("VANTOR_PATHS_TEST_VARIABLE"), std::nullopt);
}

TEST(Paths, ExecutableDirectoryIsWhereThisTestRuns) {
    const auto dir = platform::executableDirectory();
    // Stops here on an empty path, which would otherwise give a less telling failure in the next
    // check.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(Paths, RealEnvironmentFindsTheRepositoryAssets) {
    // ctest runs in the source tree with VANTOR_ASSETS_DIR set to its assets folder.
    TempFolder root;
    PathsConfig c;
    // The rest of this config keeps its defaults, so the flag is what keeps the test from creating
    // a folder in the user's real data location.
    c.dataDirFlag = (root / "data").string();
    // Without the variable the outcome would depend on what lies near the test program, so the
    // test is skipped instead of failing.
    if (std::getenv("VANTOR_ASSETS_DIR") == nullptr) GTEST_SKIP() << "not run by ctest";
    const Paths p = Paths::resolve(c);
    EXPECT_TRUE(std::filesystem::is_directory(p.assetsPath));
    EXPECT_EQ(p.persistentDataPath, root / "data");
}

}  // namespace
