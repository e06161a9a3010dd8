#pragma once
// The player's side of the shop: what they own, the runner and trail they wear, buying with
// the coins of the progress record, the badge that says something new is affordable, and the
// daily gift that grows over a streak of days. A purchase or a gift changes "playerInfo.dat"
// and "inventory.json" together, so a kill at any moment leaves both old or both new.
//
// Nothing is bought or taken while the bot plays (the attract mode's copy of the progress, or
// vantor --autoplay): coins are the player's to spend.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/singleton.h"
#include "game/flow/game_manager.h"
#include "game/shop/calendar_day.h"
#include "game/shop/inventory_file.h"
#include "game/shop/shop_catalogue.h"

namespace VantorGame {

class ShopManager : public VantorGameEngine::Utility::Singleton<ShopManager> {
public:
    static void reflect(platform::TypeBuilder<ShopManager>& type);

    // The coin total at the player's last visit to the shop: items that became affordable
    // since then are new.
    static constexpr const char* kSeenCoinsKey = "ShopSeenCoins";

    enum class Purchase { Bought, AlreadyOwned, TooFewCoins, Unknown, NotForTheBot, NotSaved };

    struct GiftOffer {
        // Of the streak, from 1.
        int day = 1;
        int coins = 0;
        // Given in place of the coins, when the day has one the player lacks.
        const ShopItem* item = nullptr;
    };

    void awake() override;

    [[nodiscard]] const ShopCatalogue& Catalogue() const { return *catalogue_; }
    [[nodiscard]] const Inventory& OwnInventory() const { return inventory_; }
    // Takes another catalogue (tests), and the player's inventory again.
    void UseCatalogue(std::shared_ptr<ShopCatalogue> catalogue);

    [[nodiscard]] bool Owns(const ShopItem& item) const;
    [[nodiscard]] bool CanAfford(const ShopItem& item) const;
    // Whether the line-up's character at `index` may race: one the catalogue does not sell
    // is anyone's.
    [[nodiscard]] bool OwnsRunnerAt(int index) const;
    // Coins leave the progress and the item joins the inventory, both saved together; the item
    // is then worn.
    Purchase Buy(const std::string& id);

    // None only when the catalogue could not be read.
    [[nodiscard]] const ShopItem* WornTrail() const;
    // An owned trail for the bullets; saved at once.
    bool WearTrail(const std::string& id);
    // The runner chosen in the line-up, or the first free one.
    [[nodiscard]] const ShopItem* WornRunner() const;
    // An owned runner for the race: the line-up's choice.
    bool WearRunner(const std::string& id);

    [[nodiscard]] bool SomethingNewAffordable() const;
    void MarkSeen();

    // The gift of `day` when none has been taken that day or later: a clock put back never
    // pays twice. The day after the last gift continues the streak; any later one starts it
    // again.
    [[nodiscard]] std::optional<GiftOffer> GiftDue(CalendarDay day = today()) const;
    // Pays the gift due today, saved with the day taken.
    bool TakeGift(CalendarDay day = today());

    [[nodiscard]] static std::filesystem::path InventoryPath();

private:
    [[nodiscard]] bool PlayerAtTheControls() const;
    // Saves both files together and takes them in; false (logged) when they could not be.
    bool Commit(const GameManager::SaveDatas& progress, const Inventory& inventory,
                const std::string& what);

    std::shared_ptr<ShopCatalogue> catalogue_ = std::make_shared<ShopCatalogue>();
    Inventory inventory_;
};

}  // namespace VantorGame
