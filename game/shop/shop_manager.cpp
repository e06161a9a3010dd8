/*
 * Decides what the player owns, wears, can buy and is given, by weighing the catalogue against the
 * inventory record and the coins held in the game manager's progress. A purchase or a gift edits
 * copies of both records and hands them to Commit, which writes the files and only then replaces
 * what is in memory. The worn trail lives in the inventory, while the worn runner is the scene
 * manager's choice or, without one, a preference. Until awake has run, the catalogue and the
 * inventory are the defaults from the class definition.
 */
#include "game/shop/shop_manager.h"

#include <vector>

#include "game/flow/progress_file.h"
#include "game/race/scene_manager.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/services/files_together.h"
#include "platform/services/preferences.h"

namespace VantorGame {
namespace {

using platform::Log;

GameManager& game() { return *GameManager::Instance(); }

std::filesystem::path dataFolder() {
    return platform::Application::current()->config().persistentDataPath;
}

// The result points into the given list and is null when nothing in it is free.
const ShopItem* firstFree(const std::vector<ShopItem>& items) {
    for (const ShopItem& item : items) {
        if (item.free()) return &item;
    }
    return nullptr;
}

}  // namespace

std::filesystem::path ShopManager::InventoryPath() { return dataFolder() / Inventory::kFileName; }

void ShopManager::awake() {
    Singleton::awake();
    try {
        // When this throws, the empty catalogue made with the object stays in place, so catalogue_
        // can still be dereferenced.
        catalogue_ = ShopCatalogue::shipped();
    } catch (const std::exception& e) {
        // Every character of the line-up races then, and nothing is for sale.
        Log::error(std::string("No shop: ") + e.what());
    }
    inventory_ = loadInventory(InventoryPath());
}

// The catalogue must not be null, since the other methods dereference it unchecked. Item pointers
// handed out earlier belong to the old catalogue and must not be kept across this call.
void ShopManager::UseCatalogue(std::shared_ptr<ShopCatalogue> catalogue) {
    catalogue_ = std::move(catalogue);
    inventory_ = loadInventory(InventoryPath());
}

bool ShopManager::Owns(const ShopItem& item) const {
    // Free items count as owned without being listed in the inventory.
    return item.free() || inventory_.lists(item.id);
}

bool ShopManager::CanAfford(const ShopItem& item) const {
    return game().saveDatas().coins >= item.price;
}

bool ShopManager::OwnsRunnerAt(int index) const {
    // With three runners in the catalogue, 3 and -1 both answer true here, which also keeps the
    // access below in range.
    if (index < 0 || index >= static_cast<int>(catalogue_->runners.size())) return true;
    return Owns(catalogue_->runners[static_cast<std::size_t>(index)]);
}

bool ShopManager::PlayerAtTheControls() const {
    return !game().PlaysOnACopy() && !GameManager::BotAtTheControls();
}

bool ShopManager::Commit(const GameManager::SaveDatas& progress, const Inventory& inventory,
                         const std::string& what) {
    const std::vector<std::uint8_t> record = encodeProgress(progress);
    const std::vector<platform::FileBytes> files{
        {GameManager::kProgressFileName, std::string(record.begin(), record.end())},
        {Inventory::kFileName, encodeInventory(inventory)}};
    try {
        platform::writeFilesTogether(dataFolder(), files);
    } catch (const std::exception& e) {
        Log::error(what + " not made: " + e.what());
        return false;
    }
    // Memory follows the disk: a failed write has already returned, so callers have nothing to
    // undo.
    game().saveDatas() = progress;
    inventory_ = inventory;
    return true;
}

ShopManager::Purchase ShopManager::Buy(const std::string& id) {
    const ShopItem* item = catalogue_->find(id);
    if (item == nullptr) return Purchase::Unknown;
    if (!PlayerAtTheControls()) return Purchase::NotForTheBot;
    // Ownership is checked before coins, so an owned item is reported as such even to a player who
    // could not pay for it. Free items stop here too.
    if (Owns(*item)) return Purchase::AlreadyOwned;
    if (!CanAfford(*item)) return Purchase::TooFewCoins;
    GameManager::SaveDatas progress = game().saveDatas();
    // A price of 300 goes in as -300; the check above has made sure the coins cover it.
    progress.AddCoins(-item->price);
    Inventory inventory = inventory_;
    inventory.owned.push_back(item->id);
    const bool runner = catalogue_->isRunner(*item);
    // A trail is put on within the same save, as the inventory records it. The runner's choice is
    // kept elsewhere and follows below.
    if (!runner) inventory.trail = item->id;
    if (!Commit(progress, inventory, "Purchase of " + item->id)) return Purchase::NotSaved;
    Log::info("Bought " + item->id + " for " + std::to_string(item->price) + " coins");
    // Has to wait for Commit, because WearRunner refuses a runner that inventory_ does not yet
    // list.
    if (runner) WearRunner(item->id);
    return Purchase::Bought;
}

const ShopItem* ShopManager::WornTrail() const {
    const ShopItem* worn = catalogue_->find(inventory_.trail);
    // The recorded id may be unknown to this catalogue, name a runner or name a trail not owned;
    // the first free trail stands in then.
    if (worn != nullptr && !catalogue_->isRunner(*worn) && Owns(*worn)) return worn;
    return firstFree(catalogue_->trails);
}

bool ShopManager::WearTrail(const std::string& id) {
    const ShopItem* item = catalogue_->find(id);
    if (item == nullptr || catalogue_->isRunner(*item) || !Owns(*item)) return false;
    // WornTrail includes the fallback, so picking the free trail already shown succeeds without a
    // write.
    if (WornTrail() == item) return true;
    Inventory inventory = inventory_;
    inventory.trail = id;
    try {
        const std::vector<platform::FileBytes> file{
            {Inventory::kFileName, encodeInventory(inventory)}};
        platform::writeFilesTogether(dataFolder(), file);
    } catch (const std::exception& e) {
        Log::error("Trail not saved: " + std::string(e.what()));
    }
    // Unlike in Commit, a failed write does not hold the change back: the trail is worn in memory
    // and the call still succeeds.
    inventory_ = inventory;
    return true;
}

const ShopItem* ShopManager::WornRunner() const {
    const int index = SceneManager::Instance ? SceneManager::Instance->indexPlayerSelected
                                             : platform::Preferences::current().getInt(
                                                   SceneManager::kPlayerSelectedKey, 0);
    // The range is tested here as well because OwnsRunnerAt answers true for an index outside the
    // catalogue.
    if (index >= 0 && index < static_cast<int>(catalogue_->runners.size()) && OwnsRunnerAt(index))
        return &catalogue_->runners[static_cast<std::size_t>(index)];
    return firstFree(catalogue_->runners);
}

bool ShopManager::WearRunner(const std::string& id) {
    const ShopItem* item = catalogue_->find(id);
    if (item == nullptr || !catalogue_->isRunner(*item) || !Owns(*item)) return false;
    // What gets stored is the position in the catalogue's runners, the same number WornRunner
    // reads back.
    const int index = catalogue_->runnerIndex(*item);
    if (SceneManager::Instance) {
        SceneManager::Instance->SelectPlayer(index);
    } else {
        platform::Preferences& preferences = platform::Preferences::current();
        preferences.setInt(SceneManager::kPlayerSelectedKey, index);
        (void)preferences.save();
    }
    return true;
}

bool ShopManager::SomethingNewAffordable() const {
    const int seen = platform::Preferences::current().getInt(kSeenCoinsKey, 0);
    for (const auto* list : {&catalogue_->runners, &catalogue_->trails}) {
        for (const ShopItem& item : *list) {
            // With 200 coins seen and 350 now, an item at 300 is new, while one at 200 was already
            // within reach at the last visit.
            if (!Owns(item) && CanAfford(item) && item.price > seen) return true;
        }
    }
    return false;
}

void ShopManager::MarkSeen() {
    if (!PlayerAtTheControls()) return;
    platform::Preferences& preferences = platform::Preferences::current();
    // A missing key reads as 0, so hasKey is what lets a first visit with no coins be recorded.
    if (preferences.getInt(kSeenCoinsKey, 0) == game().saveDatas().coins &&
        preferences.hasKey(kSeenCoinsKey))
        return;
    preferences.setInt(kSeenCoinsKey, game().saveDatas().coins);
    (void)preferences.save();
}

std::optional<ShopManager::GiftOffer> ShopManager::GiftDue(CalendarDay day) const {
    const std::vector<DailyGift>& gifts = catalogue_->dailyGifts;
    if (gifts.empty()) return std::nullopt;
    const std::optional<CalendarDay> last = parseDay(inventory_.giftDay);
    // When no last day can be read, this test is passed and the offer keeps its default, day 1.
    if (last && day <= *last) return std::nullopt;
    GiftOffer offer;
    // With seven gifts, a streak of 3 leads to day 4 and a streak of 7 wraps round to day 1.
    if (last && day == *last + std::chrono::days{1})
        offer.day = inventory_.giftStreak % static_cast<int>(gifts.size()) + 1;
    const DailyGift& gift = gifts[static_cast<std::size_t>(offer.day - 1)];
    offer.coins = gift.coins;
    // The first listed item that the catalogue knows and the player lacks replaces the coins; if
    // there is none, the coins stand.
    for (const std::string& id : gift.items) {
        const ShopItem* item = catalogue_->find(id);
        if (item != nullptr && !Owns(*item)) {
            offer.item = item;
            offer.coins = 0;
            break;
        }
    }
    return offer;
}

bool ShopManager::TakeGift(CalendarDay day) {
    if (!PlayerAtTheControls()) return false;
    const std::optional<GiftOffer> offer = GiftDue(day);
    if (!offer) return false;
    GameManager::SaveDatas progress = game().saveDatas();
    // Adds 0 when the gift is an item, since GiftDue clears the coins then.
    progress.AddCoins(offer->coins);
    Inventory inventory = inventory_;
    if (offer->item != nullptr) inventory.owned.push_back(offer->item->id);
    // The day and the streak go into the same save as the payment, so a gift that could not be
    // saved is still due.
    inventory.giftDay = formatDay(day);
    // This is the position in the round of gifts, not the length of the whole run: after the last
    // gift it goes back to 1.
    inventory.giftStreak = offer->day;
    if (!Commit(progress, inventory, "Gift of day " + std::to_string(offer->day))) return false;
    Log::info("Gift of day " + std::to_string(offer->day) + ": " +
              (offer->item != nullptr ? offer->item->id : std::to_string(offer->coins) + " coins"));
    return true;
}

void ShopManager::reflect(platform::TypeBuilder<ShopManager>& type) {
    type.name("VantorGame.ShopManager");
}

}  // namespace VantorGame
