/*
 * Checks on real files that a write replaces a file whole or leaves it as it was, and that reads,
 * moves aside and the start-up clean-up keep their promises. Each test works in its own TempFolder
 * and compares the full list of names there, so a leftover temporary makes it fail. Failures are
 * provoked through the operating system, with missing folders, a size limit and a pipe, and must
 * arrive as FileError carrying the path and, where there is one, the error number.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <future>

#include "platform/services/data_folder_lock.h"
#include "platform/testing/harness.h"
#include "temp_folder.h"

namespace {

using platform::FileError;
using platform::readFile;
using platform::readFileBytes;
using platform::writeFileAtomically;
using platform::testing_support::TempFolder;

// Directory order is unspecified, so the names are sorted to compare with a fixed list. Subfolders
// are listed by name but not entered.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesThenReadsBack) {
    TempFolder dir;
    const auto file = dir / "a.txt";
    writeFileAtomically(file, std::string_view("hello"));
    EXPECT_EQ(readFile(file), "hello");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(AtomicFile, ReplacesTheOldContentWhole) {
    TempFolder dir;
    const auto file = dir / "a.txt";
    writeFileAtomically(file, std::string_view("a much longer first content"));
    writeFileAtomically(file, std::string_view("short"));
    EXPECT_EQ(readFile(file), "short");
    // Empty content is a valid write: the file stays, with length zero.
    writeFileAtomically(file, std::string_view(""));
    EXPECT_EQ(readFile(file), "");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(AtomicFile, KeepsBinaryBytes) {
    TempFolder dir;
    const auto file = dir / "b.bin";
    std::vector<std::uint8_t> bytes;
    // The cast wraps at 256 and 7 is odd, so each byte value turns up, including zero and line
    // endings that a text-mode read or write might alter.
    for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    bytes[10] = 0;
    writeFileAtomically(file, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(readFileBytes(file), bytes);
    EXPECT_EQ(readFile(file).size(), bytes.size());
}

TEST(AtomicFile, KeepsThePermissionsOfTheOldFile) {
    TempFolder dir;
    const auto file = dir / "p.txt";
    writeFileAtomically(file, std::string_view("1"));
    // The replacement is a new file renamed over the old one, so the old mode has to be carried
    // across or private data could become readable to others.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    writeFileAtomically(file, std::string_view("2"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AtomicFile, MissingFolderIsAnErrorNamingThePath) {
    TempFolder dir;
    const auto file = dir / "no" / "such" / "f.txt";
    try {
        writeFileAtomically(file, std::string_view("x"));
        // FAIL() returns from the test, so a write that wrongly succeeds cannot pass by skipping
        // the handler.
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
        EXPECT_EQ(e.errorNumber(), ENOENT);
        EXPECT_EQ(e.path(), file);
    }
    // The missing parent folders were not created on the way to the error.
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(AtomicFile, FailedRenameLeavesTheTargetAndNoTemporary) {
    // A non-empty folder where the file should go cannot be replaced by a rename.
    TempFolder dir;
    const auto target = dir / "target";
    std::filesystem::create_directory(target);
    writeFileAtomically(target / "inside.txt", std::string_view("old"));
    try {
        writeFileAtomically(target, std::string_view("new"));
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        EXPECT_NE(e.errorNumber(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(readFile(target / "inside.txt"), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"target"});
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    // A file size limit makes write() fail part way (EFBIG), as a full disk would.
    TempFolder dir;
    const auto file = dir / "big.bin";
    writeFileAtomically(file, std::string_view("old content"));

    // The limit holds for the whole process, so the old value is kept to be put back.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that write()
    // returns EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering the soft limit alone lets an ordinary process raise it again; a lowered hard limit
    // could not be undone.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // The error is carried out of the handler so that the checks run after the limit is lifted, as
    // reporting a failure may itself write to a file.
    std::string errorText;
    int errorNumber = 0;
    try {
        // 100000 bytes against a limit of 4096: some are written before the failure, so a partial
        // temporary exists and has to be removed.
        writeFileAtomically(file, std::string(100000, 'x'));
    } catch (const FileError& e) {
        errorText = e.what();
        errorNumber = e.errorNumber();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(errorNumber, EFBIG);
    EXPECT_NE(errorText.find(file.string()), std::string::npos) << errorText;
    EXPECT_EQ(readFile(file), "old content");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"big.bin"});
}

TEST(AtomicFile, ReadingAMissingFileNamesIt) {
    TempFolder dir;
    const auto file = dir / "missing.json";
    try {
        (void)readFile(file);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_EQ(e.errorNumber(), ENOENT);
    }
    EXPECT_THROW((void)readFileBytes(file), FileError);
}

TEST(AtomicFile, ReadingAFolderIsAnError) {
    TempFolder dir;
    try {
        (void)readFile(dir.path());
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos) << e.what();
        // Opening a folder for reading can succeed on Linux, with the error coming from the read
        // itself.
        EXPECT_EQ(e.errorNumber(), EISDIR);
    }
}

TEST(AtomicFile, ReadingAPipeIsAnErrorAtOnce) {
    TempFolder dir;
    const std::filesystem::path pipe = dir / "save.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so the read runs on
    // another thread where the test can time it out.
    auto read = std::async(std::launch::async, [&] { return readFileBytes(pipe); });
    // The ten seconds are spent just in the failing case. The future from std::async waits for its
    // task when destroyed, so leaving here with the read still blocked would hang the test.
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer lets the blocked read go, so that the test can end.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when nobody is reading the pipe, hence the check
        // before closing.
        if (writer >= 0) ::close(writer);
        FAIL() << "reading a pipe waits for a writer";
    }
    // get() rethrows on this thread what the read threw on the other.
    try {
        (void)read.get();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read " + pipe.string() + ": not a regular file");
    }
}

TEST(AtomicFile, FileErrorIsARuntimeError) {
    TempFolder dir;
    EXPECT_THROW((void)readFile(dir / "none"), std::runtime_error);
}

TEST(AtomicFile, MoveAsideNeverOverwritesAnEarlierBadFile) {
    TempFolder dir;
    const auto file = dir / "save.dat";
    writeFileAtomically(file, std::string_view("first"));
    EXPECT_EQ(platform::moveAsideAsBad(file), dir / "save.dat.bad");
    // The move took the file away, so each round writes a new one under the old name. The first
    // bad copy has no number and the next ones count from 2.
    writeFileAtomically(file, std::string_view("second"));
    EXPECT_EQ(platform::moveAsideAsBad(file), dir / "save.dat.2.bad");
    writeFileAtomically(file, std::string_view("third"));
    EXPECT_EQ(platform::moveAsideAsBad(file), dir / "save.dat.3.bad");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(readFile(dir / "save.dat.bad"), "first");
    EXPECT_EQ(readFile(dir / "save.dat.2.bad"), "second");
    EXPECT_EQ(readFile(dir / "save.dat.3.bad"), "third");
}

TEST(AtomicFile, MoveAsideOfAMissingFileIsAnError) {
    TempFolder dir;
    EXPECT_THROW((void)platform::moveAsideAsBad(dir / "none"), FileError);
}

TEST(AtomicFile, TemporariesLeftByAnEarlierRunWithTheSameProcessIdDoNotBlockWrites) {
    TempFolder dir;
    const auto file = dir / "version_code.bin";
    // Occupies the names with this process id and counters 0 to 63, as an earlier run with the
    // same id could have; a write must get past names already taken.
    for (int n = 0; n < 64; ++n) {
        std::ofstream(
            dir / ("version_code.bin.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    }
    EXPECT_NO_THROW(writeFileAtomically(file, std::string_view("new")));
    EXPECT_EQ(readFile(file), "new");
}

TEST(AtomicFile, StartUpRemovesOnlyTheTemporariesOfInterruptedWrites) {
    TempFolder dir;
    // Two endings mark a temporary: two numbers joined by a dash, or sixteen hexadecimal digits.
    const std::vector<std::string> stale{"newsavedata0.bin.tmp-4242-7",
                                         "preferences.json.tmp-0123456789abcdef",
                                         "notifications.bin.tmp-1-0"};
    // Near misses that must stay: a word as the ending, no second number, fifteen digits instead
    // of sixteen, nothing before the ending, and a letter where the first number belongs.
    const std::vector<std::string> kept{"newsavedata0.bin",      "notes.tmp-draft", "a.tmp-12-",
                                        "b.tmp-0123456789abcde", ".tmp-1-2",        "c.tmp-x-1"};
    for (const auto& name : stale) std::ofstream(dir / name) << "partial";
    for (const auto& name : kept) std::ofstream(dir / name) << "mine";
    // The name fits the pattern, but it is a folder, and just files are removed.
    std::filesystem::create_directory(dir / "d.tmp-1-1");
    std::filesystem::create_directory(dir / "bundle-cache");
    std::ofstream(dir / "bundle-cache" / "ab.1.bundle.tmp-00000000000000ff") << "partial";
    {
        // Starting the harness does the cleaning: three files here and one in bundle-cache make
        // four. The count is what proves the last one, since namesIn does not look inside folders.
        // The block ends the harness before the folder is listed.
        platform::Harness h({.dataPath = dir.path().string()});
        EXPECT_TRUE(h.log().containsInfo("Removed 4 unfinished writes"));
    }
    std::vector<std::string> expected = kept;
    expected.push_back("d.tmp-1-1");
    expected.push_back("bundle-cache");
    // The harness leaves its lock file behind, so it belongs in the list.
    expected.push_back(platform::DataFolderLock::kFileName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}

}  // namespace
