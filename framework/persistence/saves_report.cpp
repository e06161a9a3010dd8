/*
 * Prints a readable summary of the save files in a data folder. Each kind of file has a function
 * that turns its bytes into text and throws when it cannot; the report object reads the file, runs
 * that function and prints one entry. A failure therefore marks one file as damaged and the
 * remaining files are still listed. The damage flag, kept across the files, decides the return
 * value at the end.
 */
#include "framework/persistence/saves_report.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/persistence/legacy_save_file.h"
#include "framework/persistence/persistent_datas_manager.h"
#include "framework/persistence/save_record_stream.h"
#include "framework/services/notifications/default_serializer.h"
#include "framework/services/notifications/mobile_notification_manager.h"
#include "platform/services/atomic_file.h"
#include "platform/services/files_together.h"
#include "platform/services/preferences.h"

namespace VantorGameEngine {
namespace {

namespace fs = std::filesystem;

// Holds a reference to the output stream, which must outlive it. Once a file sets the damage flag,
// nothing clears it.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}

    // Runs `describe` on the file's bytes; an error it throws marks the file damaged.
    template <class Describe>
    void file(const std::string& what, const fs::path& path, Describe describe) {
        // An absent file is a normal state, printed as "none", and does not count as damage.
        if (!fs::exists(path)) {
            out_ << what << " " << path.filename().string() << ": none\n";
            return;
        }
        try {
            // The description is complete before the first character is printed, so a decoder that
            // throws halfway leaves no partial entry. Errors from reading the file end in the same
            // handler.
            const std::string description = describe(platform::readFile(path));
            out_ << what << " " << path.filename().string() << ": " << description << "\n";
        } catch (const std::exception& e) {
            damaged_ = true;
            out_ << what << " " << path.filename().string() << ": DAMAGED (" << e.what()
                 << "); left as it is\n";
        }
    }
    [[nodiscard]] bool damaged() const { return damaged_; }

private:
    std::ostream& out_;
    bool damaged_ = false;
};

// The span borrows the string's memory and is valid while that string lives and is not changed.
std::span<const std::uint8_t> asBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The stored values, and what the game takes in their place.
std::string describeRecord(SSaveData record) {
    // The text must be made first: clamping alters this copy of the record. A stored music volume
    // of 150 shows as 150 here, followed by a "held a music volume of 150" line.
    std::string text = record.ToString();
    for (const std::string& change : record.ClampVolumes()) text += "\n  held a " + change;
    return text;
}

std::string describeVersion(const std::string& bytes) {
    // The loop below reads indexes 0 to 3; bytes after the fourth are ignored.
    if (bytes.size() < 4) throw std::runtime_error("shorter than 4 bytes");
    std::uint32_t code = 0;
    // Reads the number least significant byte first by starting at the last byte: 40 00 00 00 in
    // hex gives 64. The cast to an unsigned byte keeps values from 80 hex up from being
    // sign-extended into the higher bits.
    for (int i = 3; i >= 0; --i)
        code = (code << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return "version code " + std::to_string(static_cast<std::int32_t>(code));
}

std::string describeLocalTime(platform::LocalDateTime t) {
    using namespace std::chrono;
    const auto local = platform::LocalClock::toLocalTime(t);
    // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970 as
    // well.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    // Seconds are dropped, not rounded: 09:41:59 prints as 09:41.
    const hh_mm_ss time{floor<minutes>(local - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()));
    return text;
}

std::string describeNotifications(const std::string& bytes) {
    using VantorGameEngine::MobileNotifications::DecodeNotificationRecords;
    const auto decoded = DecodeNotificationRecords(bytes);
    // One damaged record makes the whole file count as damaged; the reasons are joined with "; "
    // and the readable records are not listed.
    if (!decoded.damaged.empty()) {
        std::string reasons;
        for (const std::string& reason : decoded.damaged)
            reasons += (reasons.empty() ? "" : "; ") + reason;
        throw std::runtime_error(reasons);
    }
    const auto& records = decoded.records;
    std::string text = std::to_string(records.size()) + " pending";
    for (const auto& r : records) {
        text += "\n  " + (r.id ? "#" + std::to_string(*r.id) : std::string("(no id)")) + " \"" +
                r.title + "\" \"" + r.body + "\" at " + describeLocalTime(r.deliveryTime);
        if (r.badgeNumber) text += ", badge " + std::to_string(*r.badgeNumber);
    }
    return text;
}

std::string describePreferences(const std::string& bytes) {
    // This object serves as a check and is then discarded; the listing comes from the second parse
    // below.
    platform::Preferences check;
    check.fromJson(bytes);  // throws with the reason on a damaged file
    const nlohmann::json entries = nlohmann::json::parse(bytes);
    std::string text = std::to_string(entries.size()) + " stored";
    for (const auto& [key, typed] : entries.items()) {
        // Each key holds an object that maps a type name to the value, hence the inner loop.
        for (const auto& [type, value] : typed.items())
            text += "\n  " + key + " = " + value.dump() + " (" + type + ")";
    }
    return text;
}

std::vector<fs::path> filesLike(const fs::path& folder, const std::string& prefix,
                                const std::string& suffix) {
    std::vector<fs::path> found;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // The strict comparison demands at least one character between prefix and suffix, and so
        // also rules out a name in which the two overlap.
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix)) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting makes the output repeatable. The order is by
    // text: a name with 10 comes before the same name with 2.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

int printSaves(const fs::path& dataFolder, std::ostream& out,
               std::span<const GameSaveFile> gameFiles) {
    out << "Data folder " << dataFolder.string() << "\n";
    Report report(out);
    using Saves = PersistentDatasManager;
    const auto records = filesLike(dataFolder, Saves::kRecordFilePrefix, ".bin");
    // Without this line a folder with no records would show nothing about them, as the loop below
    // would not run.
    if (records.empty()) out << "Save record " << Saves::kRecordFilePrefix << "0.bin: none\n";
    for (const fs::path& path : records) {
        report.file("Save record", path, [](const std::string& bytes) {
            return describeRecord(VantorGameEngine::decodeSaveRecord(asBytes(bytes)));
        });
    }
    // Load falls back on these when a profile has no record file.
    for (const fs::path& path : filesLike(dataFolder, Saves::kLegacyFilePrefix, ".bin")) {
        report.file("Legacy save", path, [](const std::string& bytes) {
            const auto record = VantorGameEngine::decodeLegacySave(asBytes(bytes));
            // The legacy decoder answers with an empty result instead of throwing, so it is turned
            // into an exception here to reach the report as damage.
            if (!record) {
                throw std::runtime_error("a legacy save file needs " +
                                         std::to_string(kLegacySaveSize) + " bytes, it holds " +
                                         std::to_string(bytes.size()));
            }
            return describeRecord(*record);
        });
    }
    report.file("Version file", dataFolder / Saves::kVersionFileName, describeVersion);
    for (const GameSaveFile& game : gameFiles) {
        report.file(game.what, dataFolder / game.fileName,
                    [&](const std::string& bytes) { return game.describe(asBytes(bytes)); });
    }
    // What a purchase cut short by a crash will write at the next start.
    report.file("Writes together", dataFolder / platform::kWritesTogetherJournal,
                [](const std::string& bytes) {
                    std::string text = "pending, finished at the next start:";
                    for (const platform::FileBytes& file : platform::decodeWritesTogether(bytes))
                        text +=
                            " " + file.name + " (" + std::to_string(file.bytes.size()) + " bytes)";
                    return text;
                });
    report.file("Notifications",
                dataFolder / MobileNotifications::MobileNotificationManager::DefaultFilename,
                describeNotifications);
    report.file("Preferences", dataFolder / platform::Preferences::kFileName, describePreferences);
    return report.damaged() ? 1 : 0;
}

}  // namespace VantorGameEngine
