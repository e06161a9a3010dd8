/*
 * Replaces several files of a folder as one change by writing all their new bytes to a journal
 * first and copying them out afterwards. writeFilesTogether checks the names, finishes a leftover
 * journal, then runs encode, writeAll and removeJournal in that order; completeWritesTogether
 * takes up the same path from decodeWritesTogether. The journal on disk is what links the two, so
 * it must be in place before the first file changes and may go only after the last one. A list of
 * exactly one file skips the journal.
 */
#include "platform/services/files_together.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/durable_write.h"

namespace platform {
namespace {

// "<header>\n", then for each file "<name>\n<size>\n<bytes>\n", then "<footer> <hash>\n", the
// hash (FNV-1a, 64 bits, in hex) taken over everything before the footer.
constexpr std::string_view kHeader = "vantor writes together 1\n";
constexpr std::string_view kFooter = "end ";

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and flip
        // the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero; the padding keeps the length fixed, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A newline would end the name early in the journal, and a separator or ".." could lead out of the
// folder. The explicit length 4 keeps the zero character in the searched set.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\n\0", 4)) == std::string_view::npos;
}

// A file "a" holding "hi" becomes "a\n2\nhi\n". The size comes first so that the bytes may
// themselves contain newlines.
std::string encode(std::span<const FileBytes> files) {
    std::string journal(kHeader);
    for (const FileBytes& file : files) {
        journal.append(file.name).append("\n").append(std::to_string(file.bytes.size()));
        journal.append("\n").append(file.bytes).append("\n");
    }
    const std::uint64_t hash = fnv1a(journal);
    journal.append(kFooter).append(hex(hash)).append("\n");
    return journal;
}

// Reads up to the next newline from `at`; throws when there is none.
std::string_view line(std::string_view text, std::size_t& at, const char* what) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) throw std::runtime_error(std::string("ends in ") + what);
    const std::string_view found = text.substr(at, end - at);
    at = end + 1;
    return found;
}

void writeAll(const std::filesystem::path& folder, std::span<const FileBytes> files) {
    for (const FileBytes& file : files) writeFileAtomically(folder / file.name, file.bytes);
}

void removeJournal(const std::filesystem::path& journal) {
    std::error_code ec;
    std::filesystem::remove(journal, ec);
    if (ec) throw FileError("cannot remove", journal, ec.value());
    // Asks for the removal to be flushed as well, since a journal that came back after a crash
    // would put its bytes over later changes.
    persistWrite(journal);
}

}  // namespace

std::vector<FileBytes> decodeWritesTogether(const std::string& journal) {
    const std::string_view text = journal;
    if (!text.starts_with(kHeader)) throw std::runtime_error("does not start as a journal");
    // The last match is the real footer even when a file's bytes hold "end ", as the hex digits
    // and newline after it cannot contain that text.
    const std::size_t footer = text.rfind(kFooter);
    if (footer == std::string_view::npos || footer < kHeader.size() ||
        text.substr(footer) != std::string(kFooter) + hex(fnv1a(text.substr(0, footer))) + "\n")
        throw std::runtime_error("its end or its check sum is wrong");
    std::vector<FileBytes> files;
    std::size_t at = kHeader.size();
    while (at < footer) {
        const std::string_view name = line(text, at, "a file's name");
        if (!isPlainFileName(name))
            throw std::runtime_error("names \"" + std::string(name) +
                                     "\", not a file of its folder");
        const std::string_view size = line(text, at, "a file's size");
        std::size_t count = 0;
        for (const char c : size) {
            // Testing count before each further digit stops a long number before it can overflow.
            if (c < '0' || c > '9' || count > footer) throw std::runtime_error("a wrong size");
            count = count * 10 + static_cast<std::size_t>(c - '0');
        }
        // With the 25-byte header and a file "a" holding "hi", at is 29 and count 2: the closing
        // newline sits at 31, and 32 equals footer, so the size fits.
        if (size.empty() || at + count + 1 > footer || text[at + count] != '\n')
            throw std::runtime_error("a size that does not fit");
        files.push_back({std::string(name), std::string(text.substr(at, count))});
        at += count + 1;
    }
    return files;
}

void writeFilesTogether(const std::filesystem::path& folder, std::span<const FileBytes> files) {
    // All names are checked before anything is written, as one bad name would make
    // decodeWritesTogether refuse the whole journal.
    for (const FileBytes& file : files) {
        if (!isPlainFileName(file.name))
            throw std::invalid_argument("not a plain file name: \"" + file.name + "\"");
    }
    (void)completeWritesTogether(folder);
    if (files.size() == 1) {
        writeFileAtomically(folder / files[0].name, files[0].bytes);
        return;
    }
    const std::filesystem::path journal = folder / kWritesTogetherJournal;
    writeFileAtomically(journal, encode(files));
    try {
        writeAll(folder, files);
        removeJournal(journal);
    } catch (const std::exception& e) {
        Log::error(std::string("Writes together left to the next start: ") + e.what());
    }
}

bool completeWritesTogether(const std::filesystem::path& folder) {
    const std::filesystem::path journal = folder / kWritesTogetherJournal;
    if (!std::filesystem::exists(journal)) return false;
    std::vector<FileBytes> files;
    try {
        files = decodeWritesTogether(readFile(journal));
    } catch (const std::exception& e) {
        Log::error("Damaged journal " + journal.string() + " (" + e.what() +
                   "): its files are left as they are");
        try {
            Log::error("Damaged journal kept as " + moveAsideAsBad(journal).string());
        } catch (const std::exception& aside) {
            Log::error(std::string("Damaged journal not kept aside: ") + aside.what());
        }
        return false;
    }
    writeAll(folder, files);
    removeJournal(journal);
    Log::info("Finished writing " + std::to_string(files.size()) + " files together in " +
              folder.string());
    return true;
}

}  // namespace platform
