/*
 * Keeps typed settings in a sorted map and moves them as a whole to and from one JSON file. load()
 * sets the folder and fills the map through fromJson(); save() writes the map through toJson().
 * The setters, getters and delete methods touch only the map. A failed write leaves its reason in
 * saveFailure_, and while that text is not empty endFrame() tries the write again.
 */
#include "platform/services/preferences.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/serial/utf8.h"
#include "platform/services/atomic_file.h"
#include "platform/services/system_lookup.h"

namespace platform {
namespace {

using nlohmann::json;

// JSON has no number for NaN or the infinities, and the library would write them as null, which
// floatFromJson() refuses; hence the strings.
json floatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float; as a double it still reads
    // back exactly (a double has more than twice the float's precision).
    return shortestAsDouble(value);
}

// An unknown string falls through to the last throw, as do null, booleans and containers. Whole
// numbers are accepted, so {"float": 3} reads as 3.0f.
float floatFromJson(const json& value, const std::string& key) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    } else if (value.is_number()) {
        const double d = value.get<double>();
        // Doubles below 2^128 - 2^103 round to a finite float (FLT_MAX at most); the
        // shortest form of FLT_MAX itself, 3.4028235e+38, lies just above FLT_MAX.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        const double floatMax = static_cast<double>(std::numeric_limits<float>::max());
        // Values between floatMax and limit are clamped, with copysign keeping the sign:
        // -3.4028235e+38 becomes the lowest finite float. At limit or beyond, as with 1e39, the
        // value is refused.
        if (std::isfinite(d) && std::fabs(d) < limit) {
            return std::fabs(d) > floatMax ? static_cast<float>(std::copysign(floatMax, d))
                                           : static_cast<float>(d);
        }
        throw std::runtime_error("the float value of key \"" + key + "\" is out of range");
    }
    throw std::runtime_error("the value of key \"" + key +
                             "\" must be a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
}

}  // namespace

Preferences& Preferences::of(Application& app) {
    return findOrAddSystem<Preferences>(app, [&app] {
        auto made = std::make_unique<Preferences>();
        // The result needs no check: load() has logged any failure and left an empty store that
        // can still be used and saved.
        if (!app.config().persistentDataPath.empty()) made->load(app.config().persistentDataPath);
        return made;
    });
}

Preferences& Preferences::current() { return of(*Application::current()); }

bool Preferences::load(const std::filesystem::path& folder) {
    // Set before anything can fail, so that save() has a place to write even after a damaged or
    // unreadable file.
    folder_ = folder;
    values_.clear();
    const std::filesystem::path file = filePath();

    std::error_code ec;
    // Only a definite "not there" counts as an empty store. If the query itself fails, the read is
    // still tried.
    if (!std::filesystem::exists(file, ec) && !ec) return true;

    std::string text;
    try {
        text = readFile(file);
    } catch (const FileError& e) {
        // The file stays where it is, because its content was not seen and may be intact. Only
        // content that was read and refused is moved aside.
        Log::error(std::string("preferences: ") + e.what() + "; starting with no preferences");
        return false;
    }

    try {
        fromJson(text);
        return true;
    } catch (const std::exception& e) {
        values_.clear();
        std::string aside;
        // The next save() writes to the same name, so the damaged text is moved away first. If the
        // move fails too, its reason joins the log message and the caller still gets an empty
        // store, not an exception.
        try {
            aside = "; kept aside as " + moveAsideAsBad(file).string();
        } catch (const FileError& moveError) {
            aside = std::string("; ") + moveError.what();
        }
        Log::error("preferences: damaged file " + file.string() + ": " + e.what() + aside +
                   "; starting with no preferences");
        return false;
    }
}

bool Preferences::save() {
    if (folder_.empty()) {
        Log::error("preferences: cannot save: no folder was loaded");
        return false;
    }
    // Forgetting the old reason makes an explicit save() log its failure even when it is the same
    // as before; only the retries stay quiet.
    saveFailure_.clear();
    return write();
}

// Runs at the end of every frame, so it returns at once when no failure is pending. It writes the
// values as they are now, not as they were when the save failed.
void Preferences::retryFailedSave() {
    if (saveFailure_.empty() || folder_.empty()) return;
    if (write()) Log::info("preferences: saved " + filePath().string() + " after a failure");
}

// saveFailure_ is both the flag that asks for a retry and the last text logged. A cause that lasts
// 600 frames is logged once, and again only when the reason changes. Exceptions other than
// FileError pass to the caller.
bool Preferences::write() {
    try {
        writeFileAtomically(filePath(), toJson());
        saveFailure_.clear();
        return true;
    } catch (const FileError& e) {
        const std::string reason = std::string("preferences: ") + e.what();
        if (reason != saveFailure_) Log::error(reason);
        saveFailure_ = reason;
        return false;
    }
}

std::string Preferences::toJson() const {
    json root = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            // The inner braces are read as a name and its value, so this builds the object {"int":
            // 3} and not an array.
            root[key] = json{{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            root[key] = json{{"float", floatToJson(*f)}};
        } else {
            root[key] = json{{"string", std::get<std::string>(value)}};
        }
    }
    // A key that is not UTF-8 is written with U+FFFD rather than failing the whole save.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Entries are gathered in a local map that replaces values_ only after the last one is accepted,
// so a throw at any entry leaves the store as it was.
void Preferences::fromJson(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!root.is_object())
        throw std::runtime_error(std::string("expected a JSON object, found ") + root.type_name());

    std::map<std::string, Value, std::less<>> parsed;
    for (const auto& [key, entry] : root.items()) {
        // Both tests are needed: a bare number also has size 1, and member.key() below works only
        // on an object's iterator.
        if (!entry.is_object() || entry.size() != 1) {
            throw std::runtime_error(
                "the entry of key \"" + key +
                "\" must be an object with one member: \"int\", \"float\" or \"string\"");
        }
        const auto member = entry.begin();
        const std::string& type = member.key();
        const json& value = member.value();
        if (type == "int") {
            // True for signed and unsigned whole numbers; 3.0 is parsed as a floating-point number
            // and refused.
            if (!value.is_number_integer())
                throw std::runtime_error("the value of key \"" + key + "\" must be a whole number");
            // The parser stores non-negative numbers as unsigned, and these are compared as such:
            // 18446744073709551615 read as int64 would become -1 and pass. 2147483647 is accepted,
            // 2147483648 is not.
            if (value.is_number_unsigned()
                    ? value.get<std::uint64_t>() >
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                       value.get<std::int64_t>() > std::numeric_limits<int>::max())) {
                throw std::runtime_error("the int value of key \"" + key + "\" is out of range");
            }
            parsed[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (type == "float") {
            parsed[key] = floatFromJson(value, key);
        } else if (type == "string") {
            if (!value.is_string())
                throw std::runtime_error("the value of key \"" + key + "\" must be a string");
            // Needs no repair as in setString(), since the parser already refuses text that is not
            // valid UTF-8.
            parsed[key] = value.get<std::string>();
        } else {
            throw std::runtime_error("the entry of key \"" + key + "\" has unknown type \"" + type +
                                     "\" (expected \"int\", \"float\" or \"string\")");
        }
    }
    values_ = std::move(parsed);
}

// Assignment replaces the type along with the value: after setFloat("level", 2), getInt("level")
// gives its default even if an int was stored before.
void Preferences::setInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::setFloat(const std::string& key, float value) { values_[key] = value; }
// Stored texts are always UTF-8, so that the file can be written and read back.
void Preferences::setString(const std::string& key, std::string value) {
    values_[key] = withReplacementCharacters(value);
}

int Preferences::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float Preferences::getFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string Preferences::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

// True whatever the stored type, so a key can be present while getInt() still returns its default.
bool Preferences::hasKey(const std::string& key) const {
    return values_.find(key) != values_.end();
}
// An absent key is ignored. The file keeps the entry until the next successful write.
void Preferences::deleteKey(const std::string& key) { values_.erase(key); }
void Preferences::deleteAll() { values_.clear(); }

// The order is the map's, by character code and not by alphabet: "Zoo" comes before "apple".
std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) result.push_back(key);
    return result;
}

std::filesystem::path Preferences::filePath() const {
    // Without this, the bare file name would point into the current folder.
    if (folder_.empty()) return {};
    return folder_ / kFileName;
}

}  // namespace platform
