#pragma once
// Several files of one folder replaced as one change: after a crash at any moment, the next
// completeWritesTogether on the folder (openDataFolder runs it) leaves either every file with
// its old bytes or every file with its new ones.
//
// The new bytes of all the files go first into one journal, "writes-together.journal", which
// is written atomically (atomic_file.h): once it is in place the change is made. Each file is
// then replaced atomically and the journal removed. A start that finds a journal writes the
// files from it again (the same bytes, so doing it twice changes nothing) and removes it.
//
//   platform::writeFilesTogether(folder, {{"playerInfo.dat", progress}, {"inventory.json",
//   owned}});

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct FileBytes {
    // A file of the folder itself: no folder part.
    std::string name;
    std::string bytes;
};

inline constexpr const char* kWritesTogetherJournal = "writes-together.journal";

// Throws FileError when the change could not be made: every file keeps its old bytes then.
// Once the journal is in place the change counts as made, and a file that cannot be replaced
// after that is logged and left to the next start. A journal that an earlier failure left is
// finished first, so that no older change lands over this one later; when it cannot be, this
// throws and writes nothing. A single file is written atomically with no journal. Every file
// of one folder that is ever written together with another must always be written through here.
// Throws std::invalid_argument for a name that is not a plain file name.
void writeFilesTogether(const std::filesystem::path& folder, std::span<const FileBytes> files);

// Finishes the change a journal in `folder` holds; true when there was one. A journal that
// cannot be read is logged and kept aside as "<journal>.bad" (the files stay as they are);
// FileError when the journal's files cannot be written (the journal stays for another try).
bool completeWritesTogether(const std::filesystem::path& folder);

// What a journal holds, for reports: the files it would write. Throws std::runtime_error
// naming what is wrong when the bytes are not a whole journal.
[[nodiscard]] std::vector<FileBytes> decodeWritesTogether(const std::string& journal);

}  // namespace platform
