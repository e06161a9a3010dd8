/*
 * Turns an inventory into JSON text and back, and loads it from disk. Decoding is strict: a wrong
 * type, an unknown key or an impossible date throws with a message saying what is wrong.
 * loadInventory catches that, logs it, moves the file aside and goes on with an empty inventory.
 * The saves report uses the same decoder but catches nothing, so a damaged file's error reaches
 * whoever asked for the report.
 */
#include "game/shop/inventory_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/shop/calendar_day.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"

namespace VantorGame {
namespace {

using nlohmann::json;
using platform::Log;

[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error(why); }

// Callers make sure the key is there first, since at() throws the JSON library's own error for a
// missing one.
std::string stringAt(const json& object, const char* key) {
    const json& value = object.at(key);
    if (!value.is_string()) refuse(std::string("\"") + key + "\" is not a text");
    return value.get<std::string>();
}

// An unknown key is refused rather than ignored, because encodeInventory writes only the keys it
// knows and the next save would drop it.
void onlyKeys(const json& object, std::initializer_list<const char*> keys, const char* what) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            refuse(std::string(what) + " has an unknown key \"" + key + "\"");
    }
}

}  // namespace

bool Inventory::lists(const std::string& id) const {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::string encodeInventory(const Inventory& inventory) {
    // The ordered kind keeps the keys as they are added here; plain json would sort them by name.
    nlohmann::ordered_json out;
    out["owned"] = inventory.owned;
    out["trail"] = inventory.trail;
    // Before the first gift the whole entry is left out, and decoding then leaves the day empty
    // and the streak at 0.
    if (!inventory.giftDay.empty())
        out["gift"] = {{"day", inventory.giftDay}, {"streak", inventory.giftStreak}};
    return out.dump(1) + "\n";
}

Inventory decodeInventory(const std::string& text) {
    json document;
    try {
        // The parser's error is turned into the same kind as the other refusals, with its own
        // message kept inside.
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        refuse(std::string("not JSON (") + e.what() + ")");
    }
    if (!document.is_object()) refuse("not a JSON object");
    onlyKeys(document, {"owned", "trail", "gift"}, "the file");
    Inventory inventory;
    // The presence check comes first because indexing a non-const json object with a missing key
    // would insert a null.
    if (!document.contains("owned") || !document["owned"].is_array())
        refuse("\"owned\" is not a list");
    for (const json& id : document["owned"]) {
        if (!id.is_string() || id.get<std::string>().empty())
            refuse("\"owned\" holds something other than an item's id");
        inventory.owned.push_back(id.get<std::string>());
    }
    if (!document.contains("trail")) refuse("\"trail\" is missing");
    inventory.trail = stringAt(document, "trail");
    if (document.contains("gift")) {
        const json& gift = document["gift"];
        // Must precede the lookups below: gift is const, and indexing a const object with a
        // missing key is undefined behaviour.
        if (!gift.is_object() || !gift.contains("day") || !gift.contains("streak"))
            refuse("\"gift\" is not a day and a streak");
        onlyKeys(gift, {"day", "streak"}, "\"gift\"");
        inventory.giftDay = stringAt(gift, "day");
        // Parsed only as a check; the inventory keeps the text itself.
        if (!parseDay(inventory.giftDay))
            refuse("the gift's day " + inventory.giftDay + " is not a date YYYY-MM-DD");
        // The range is tested as long long before the value is narrowed to int, so a huge number
        // cannot wrap into a valid streak. A number written 3.0 is not an integer here and is
        // refused.
        if (!gift["streak"].is_number_integer() || gift["streak"].get<long long>() < 1 ||
            gift["streak"].get<long long>() > 1000)
            refuse("the gift's streak is not a day from 1");
        inventory.giftStreak = gift["streak"].get<int>();
    }
    return inventory;
}

Inventory loadInventory(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return {};
    try {
        return decodeInventory(platform::readFile(path));
    } catch (const std::exception& e) {
        Log::error("Damaged inventory " + path.string() + " (" + e.what() +
                   "): starting with the free runners and trails");
    }
    // A failed move is only logged, so the caller still gets an empty inventory.
    try {
        Log::error("Damaged inventory kept as " + platform::moveAsideAsBad(path).string());
    } catch (const std::exception& e) {
        Log::error(std::string("Damaged inventory not kept aside: ") + e.what());
    }
    return {};
}

VantorGameEngine::GameSaveFile inventorySaveFile() {
    // Gives a line such as "2 bought or given leo dots, trail dots, gift of day 3 taken
    // 2027-01-03".
    return {"Inventory", Inventory::kFileName, [](std::span<const std::uint8_t> bytes) {
                const Inventory inventory =
                    decodeInventory(std::string(bytes.begin(), bytes.end()));
                std::string text = std::to_string(inventory.owned.size()) + " bought or given";
                for (const std::string& id : inventory.owned) text += " " + id;
                text += ", trail " + (inventory.trail.empty() ? "the free one" : inventory.trail);
                if (!inventory.giftDay.empty()) {
                    text += ", gift of day " + std::to_string(inventory.giftStreak) + " taken " +
                            inventory.giftDay;
                }
                return text;
            }};
}

}  // namespace VantorGame
