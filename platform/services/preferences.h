#pragma once
// The key/value preference store (a phone's "shared preferences"): small settings
// such as the sound switch or the last level played, kept between runs.
//
// Values are int, float or string; each key holds one typed value and reading it as
// another type gives the default. Changes live in memory until save(), which writes
// "<folder>/preferences.json" atomically (see atomic_file.h).
//
// The file is a JSON object mapping each key to a one-member object naming the type:
//   { "level": {"int": 3}, "volume": {"float": 0.8}, "name": {"string": "Ann"} }
// Floats are written in their shortest exact form and read back bit for bit; the
// non-finite floats are written as the strings "NaN", "Infinity" and "-Infinity".
//
// A damaged file (not JSON, not of that shape, a value of the wrong type, an int out
// of range) is reported with Log::error naming the file and the reason, kept aside by
// moveAsideAsBad ("preferences.json.bad"), and the store starts empty. A missing file
// is simply an empty store.
//
// The running application's store is one of its systems (Preferences::of): read from the
// persistent data folder when it is added, and written again at the end of a frame after a
// failed save.
//
// Main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {

class Preferences final : public EngineSystem {
public:
    static constexpr const char* kFileName = "preferences.json";

    // An empty store that belongs to no folder yet (save() fails until load()).
    Preferences() = default;

    // The application's store: the one added at start-up, else one added now and read from
    // the application's persistent data folder (none: an empty store that cannot save).
    static Preferences& of(Application& app);
    // The running application's store (game code, which always runs inside one).
    static Preferences& current();

    // Forgets every value, then reads "<folder>/preferences.json" if it exists; save()
    // writes there afterwards. Returns false when the file was damaged or unreadable
    // (already reported to the log); the store is then empty.
    bool load(const std::filesystem::path& folder);

    // Writes every value to the file; returns false, after Log::error naming the file
    // and the reason, when it cannot (or when no folder was given to load()).
    bool save();
    // Writes again when the last save() failed, as a dirty save record is written again at
    // the next frame; the application's store does so at the end of every frame. A failure
    // that repeats the previous reason is not logged again.
    void retryFailedSave();
    void endFrame(Application& /*app*/) override { retryFailedSave(); }

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);

    [[nodiscard]] int getInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string getString(const std::string& key,
                                        const std::string& defaultValue = "") const;

    [[nodiscard]] bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // The keys in sorted order (for tools and debug dumps).
    [[nodiscard]] std::vector<std::string> keys() const;
    // The folder given to load(); empty before.
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    // folder() / kFileName; empty before load().
    [[nodiscard]] std::filesystem::path filePath() const;

    // The file content save() writes, and the parser load() uses (it throws
    // std::runtime_error with the reason); public for tools and tests.
    [[nodiscard]] std::string toJson() const;
    void fromJson(std::string_view text);

private:
    using Value = std::variant<int, float, std::string>;
    bool write();

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path folder_;
    // The reason the last save() failed; empty when it succeeded.
    std::string saveFailure_;
};

}  // namespace platform
