/*
 * Replaces, reads, cleans up and sets aside whole files through POSIX calls, turning failures into
 * FileError. Both write overloads lead to writeAll, which fills a randomly named file beside the
 * target and renames it into place only once its data is synced. Both read functions lead to
 * readAll. removeStaleTemporaries later recognises leftovers by name alone, so temporaryPathFor
 * and isTemporaryName must agree on the mark and the number of digits.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/services/durable_write.h"

namespace platform {
namespace {

std::string describe(std::string_view action, const std::filesystem::path& path,
                     std::string_view reason) {
    std::string text;
    text.append(action).append(" ").append(path.string()).append(": ").append(reason);
    return text;
}

// Closes a descriptor on scope exit unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, since two owners would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    // Closes now and reports the error of close (which can carry a delayed write error).
    int close() {
        // fd_ is cleared before the call, even if closing fails, so the destructor cannot close a
        // number the system may have given to another file since.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

constexpr std::string_view kTemporaryMark = ".tmp-";
// Sixteen hex digits hold the generator's full 64 bits. The format pads with zeros, so a value of
// 255 still yields 00000000000000ff and passes the length test in isTemporaryName.
constexpr std::size_t kTemporaryDigits = 16;

// Random rather than the process id: a game that always runs as the same pid (a container's
// first process) would otherwise meet the temporaries its killed predecessors left.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    // Seeded once per process. The clock is mixed in so that seeds still differ where
    // random_device yields the same sequence each run.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device() ^
               static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count());
    }()};
    char digits[kTemporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
    std::filesystem::path temp = path;
    temp += std::string(kTemporaryMark) + digits;
    return temp;
}

// An empty text is refused explicitly because all_of accepts an empty range. The cast to unsigned
// char matters because the ctype functions are undefined for negative values.
bool allDigits(std::string_view text, int base) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [base](char c) {
        const auto u = static_cast<unsigned char>(c);
        return base == 16 ? std::isxdigit(u) != 0 : std::isdigit(u) != 0;
    });
}

// "<name>.tmp-" followed by 16 hex digits, or by "<pid>-<n>" as earlier versions named them.
bool isTemporaryName(std::string_view name) {
    // The last mark counts, as the name itself may contain one, and something must stand before
    // it. For "save.json.tmp-1234-5" the tail is "1234-5": it is not 16 long, but both sides of
    // the dash are decimal, so it matches. "notes.tmp-old" does not.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    if (tail.size() == kTemporaryDigits && allDigits(tail, 16)) return true;
    const std::size_t dash = tail.find('-');
    return dash != std::string_view::npos && allDigits(tail.substr(0, dash), 10) &&
           allDigits(tail.substr(dash + 1), 10);
}

void writeAll(const std::filesystem::path& path, const char* data, std::size_t size) {
    if (path.empty()) throw FileError("cannot write", path, "empty path");
    // Catches a path such as "saves/", where a temporary name would otherwise be built inside the
    // folder.
    if (!path.has_filename())
        throw FileError("cannot write", path, "the path names a folder, not a file");

    std::filesystem::path temp;
    int raw = -1;
    // O_EXCL makes open fail rather than reuse an existing file. Only that clash is worth another
    // random name; any other error ends the loop at once, with errno still describing it for the
    // throw below.
    for (int attempt = 0; raw < 0 && attempt < 8; ++attempt) {
        temp = temporaryPathFor(path);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) throw FileError("cannot write", path, errno);
    FileDescriptor fd(raw);

    // Takes the error number by value, so the close and unlink here cannot overwrite it before it
    // is reported. It always throws, so no step after a failed one runs.
    auto fail = [&](int errorNumber) {
        if (fd.get() >= 0) fd.close();
        ::unlink(temp.c_str());
        throw FileError("cannot write", path, errorNumber);
    };

    struct stat existing {};
    // The rename puts a new file in the old one's place, so the permissions have to be carried
    // over beforehand. The mask drops the file type bits: 0100600 becomes 0600. With no existing
    // file, the mode from open stays.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        if (::fchmod(fd.get(), existing.st_mode & 07777) != 0) fail(errno);
    }

    std::size_t written = 0;
    // write may take less than it was offered: if 4 of 10 bytes go out, the next round offers 6
    // from data + 4. A signal before any byte was written is simply retried. A size of 0 skips the
    // loop and leaves an empty file.
    while (written < size) {
        const ssize_t n = ::write(fd.get(), data + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content. Closing also comes first, so that its error can still stop
    // the replacement.
    if (::fsync(fd.get()) != 0) fail(errno);
    if (fd.close() != 0) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
    // Comes last because the folder entry it makes durable exists only after the rename.
    persistWrite(path);
}

template <typename Container>
Container readAll(const std::filesystem::path& path) {
    // Without O_NONBLOCK opening a pipe would wait for a writer before its kind is known.
    const int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) throw FileError("cannot read", path, errno);
    FileDescriptor fd(raw);

    // Asks about the open descriptor rather than the path, so the file checked is the file read
    // even if the path changes meanwhile. Opening a folder for reading succeeds, hence the
    // explicit EISDIR.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError("cannot read", path, errno);
    if (S_ISDIR(info.st_mode)) throw FileError("cannot read", path, EISDIR);
    if (!S_ISREG(info.st_mode)) throw FileError("cannot read", path, "not a regular file");

    Container content;
    // The size only reserves room. The loop reads until the end of the file, so one that grows
    // meanwhile, or reports a size of 0, is still read in full.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot read", path, errno);
        }
        if (n == 0) break;
        content.insert(content.end(), buffer, buffer + n);
    }
    return content;
}

}  // namespace

FileError::FileError(std::string_view action, const std::filesystem::path& path, int errorNumber)
    : std::runtime_error(describe(action, path, std::generic_category().message(errorNumber))),
      path_(path),
      errorNumber_(errorNumber) {}

FileError::FileError(std::string_view action, const std::filesystem::path& path,
                     std::string_view reason)
    : std::runtime_error(describe(action, path, reason)), path_(path) {}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    writeAll(path, bytes.data(), bytes.size());
}

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    static_assert(sizeof(std::uint8_t) == sizeof(char));
    writeAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string readFile(const std::filesystem::path& path) { return readAll<std::string>(path); }

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
    return readAll<std::vector<std::uint8_t>>(path);
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Stepped with an error code: a sub-folder that cannot be read is passed over, not thrown.
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (const std::filesystem::recursive_directory_iterator end; !ec && it != end;
         it.increment(ec)) {
        const auto& entry = *it;
        if (!isTemporaryName(entry.path().filename().string())) continue;
        // Kept apart from ec, which ends the walk: trouble with one entry only skips that entry.
        // is_regular_file follows links, so links are excluded by a test of their own.
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc) || entry.is_symlink(fileEc)) continue;
        if (std::filesystem::remove(entry.path(), fileEc)) ++removed;
    }
    return removed;
}

std::filesystem::path moveAsideAsBad(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    target += ".bad";
    // Looks for a free name first because rename silently replaces an existing target. lstat also
    // counts a dangling link as taken. An error other than ENOENT is thrown, since it would
    // probably recur for each new name and keep the loop running.
    for (int n = 2;; ++n) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) break;
            throw FileError("cannot keep aside", path, errno);
        }
        // Starts again from the original path so that suffixes do not pile up: the second
        // candidate is "x.2.bad", not "x.bad.2.bad".
        target = path;
        std::string suffix = ".";
        suffix += std::to_string(n);
        suffix += ".bad";
        target += suffix;
    }
    if (::rename(path.c_str(), target.c_str()) != 0)
        throw FileError("cannot keep aside", path, errno);
    return target;
}

}  // namespace platform
