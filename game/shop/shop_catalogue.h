#pragma once
// What the shop sells and what the daily gift gives, as a designer writes it in
// assets/shop.json: the runners in the order the level's line-up holds them, the bullet
// trails, and the gift of each day of a streak.
//
//   {"runners": [{"id": "boy", "name": "SAM", "price": 0, "prefab": "prefabs/characters/boy.json"},
//   ...],
//    "trails": [{"id": "classic", "name": "CLASSIC", "price": 0, "prefab":
//    "prefabs/trails/classic.json"}, ...], "dailyGifts": [{"coins": 50}, ..., {"items": ["dots",
//    "zoe"], "coins": 300}]}

#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/data/prefab.h"

namespace VantorGame {

struct ShopItem {
    static void reflect(platform::TypeBuilder<ShopItem>& type);

    // How the player's files name it; never changed once shipped.
    std::string id;
    // On its card, and under the runner in the main menu.
    std::string name;
    // Coins; an item that costs nothing belongs to every player.
    int price = 0;
    // A runner (prefabs/characters/) or a trail that bullets wear (prefabs/trails/).
    std::shared_ptr<platform::Prefab> prefab;

    [[nodiscard]] bool free() const { return price == 0; }
};

struct DailyGift {
    static void reflect(platform::TypeBuilder<DailyGift>& type);

    int coins = 0;
    // The first of these the player does not own yet is given in place of the coins.
    std::vector<std::string> items;
};

struct ShopCatalogue {
    static void reflect(platform::TypeBuilder<ShopCatalogue>& type);

    static constexpr const char* kPath = "shop.json";

    std::vector<ShopItem> runners;
    std::vector<ShopItem> trails;
    // Day 1 of a streak first; after the last day a streak starts again at day 1.
    std::vector<DailyGift> dailyGifts;

    // The shop of assets/shop.json, loaded once; throws DataError naming the file, the JSON path
    // and what was expected when it is not a sound catalogue.
    [[nodiscard]] static std::shared_ptr<ShopCatalogue> shipped();
    // Reads a catalogue from JSON text; `file` names it in errors.
    [[nodiscard]] static std::shared_ptr<ShopCatalogue> fromJson(const std::string& text,
                                                                 const std::string& file);

    // The runner or trail of that id, or none.
    [[nodiscard]] const ShopItem* find(const std::string& id) const;
    [[nodiscard]] bool isRunner(const ShopItem& item) const;
    // Its place in the line-up, or -1 for a trail.
    [[nodiscard]] int runnerIndex(const ShopItem& item) const;
};

// Registers the records and the loader of the catalogue asset.
void registerShopCatalogue();

}  // namespace VantorGame
