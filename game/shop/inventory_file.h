#pragma once
// "inventory.json": what the player owns beyond the free items, the trail the bullets wear and
// the daily gift's streak, as JSON a person can read:
//
//   {"owned": ["leo", "dots"], "trail": "dots", "gift": {"day": "2027-01-03", "streak": 3}}
//
// It changes together with "playerInfo.dat" when coins buy or a gift gives
// (platform/services/files_together.h).

#include <filesystem>
#include <string>
#include <vector>

#include "framework/persistence/saves_report.h"

namespace VantorGame {

struct Inventory {
    static constexpr const char* kFileName = "inventory.json";

    // Bought or given, in the order they came; free items are not listed.
    std::vector<std::string> owned;
    // The trail bullets wear; empty for the catalogue's first free one.
    std::string trail;
    // The local calendar day the last gift was taken, "YYYY-MM-DD"; empty before the first.
    std::string giftDay;
    // The day of the streak that gift was, from 1.
    int giftStreak = 0;

    bool operator==(const Inventory&) const = default;
    [[nodiscard]] bool lists(const std::string& id) const;
};

[[nodiscard]] std::string encodeInventory(const Inventory& inventory);
// Throws std::runtime_error naming what is wrong when the text is not such a file.
[[nodiscard]] Inventory decodeInventory(const std::string& text);

// An empty inventory when the file is absent. A file that cannot be read or decoded is logged,
// kept aside as "<file>.bad" so that no later save replaces it, and an empty one comes back.
[[nodiscard]] Inventory loadInventory(const std::filesystem::path& path);
// The inventory for `vantor saves`.
[[nodiscard]] VantorGameEngine::GameSaveFile inventorySaveFile();

}  // namespace VantorGame
