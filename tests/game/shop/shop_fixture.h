#pragma once
// The game's managers on a data folder of their own, with the shipped catalogue; restart()
// quits and opens the game again on the same folder.

#include <filesystem>
#include <string>

#include "../flow/flow_fixture.h"
#include "game/shop/shop_manager.h"
#include "platform/services/atomic_file.h"
#include "platform/services/preferences.h"

namespace VantorGame {

class ShopTest : public FlowTest {
protected:
    static ShopManager& shop() { return *ShopManager::Instance(); }
    static const ShopItem& item(const std::string& id) {
        const ShopItem* found = shop().Catalogue().find(id);
        if (found == nullptr) throw std::runtime_error("no item " + id + " in the catalogue");
        return *found;
    }
    // Coins in the progress, saved as a level's pay-out saves them.
    static void haveCoins(int coins) {
        game().saveDatas().coins = coins;
        game().Save();
    }
    [[nodiscard]] std::filesystem::path file(const std::string& name) const {
        return h.dataPath() / name;
    }
    [[nodiscard]] std::string contentOf(const std::string& name) const {
        return std::filesystem::exists(file(name)) ? platform::readFile(file(name)) : "<none>";
    }
};

}  // namespace VantorGame
