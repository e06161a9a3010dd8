// A child process buys item after item and is killed with SIGKILL at random moments; each time
// the next start must find every coin it ever had either still in the progress or paid for an
// item it owns, with nothing bought beyond the purchase under way, and no unfinished write
// left. VANTOR_CRASH_KILLS sets the number of kills (scripts/crash-consistency.sh runs more).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "../../platform/services/temp_folder.h"
#include "game/flow/progress_file.h"
#include "game/game.h"
#include "game/shop/shop_manager.h"
#include "platform/platform_types.h"
#include "platform/services/atomic_file.h"
#include "platform/services/files_together.h"
#include "platform/testing/harness.h"

namespace VantorGame {
namespace {

namespace fs = std::filesystem;

constexpr int kItems = 20000;
constexpr std::int64_t kFirstCoins = 10'000'000;

int killsWanted() {
    const char* text = std::getenv("VANTOR_CRASH_KILLS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 300;
}

int priceOf(int item) { return 1 + item % 7; }

// A shop of many cheap trails of different prices, so that coins and items tell on each other.
std::shared_ptr<ShopCatalogue> manyItems() {
    auto catalogue = std::make_shared<ShopCatalogue>();
    const auto look =
        platform::AssetCache::instance().load<platform::Prefab>("prefabs/trails/classic.json");
    catalogue->runners.push_back({"runner", "RUNNER", 0, look});
    catalogue->trails.push_back({"free", "FREE", 0, look});
    for (int i = 1; i <= kItems; ++i)
        catalogue->trails.push_back({"t" + std::to_string(i), "T", priceOf(i), look});
    catalogue->dailyGifts.push_back({50, {}});
    return catalogue;
}

// The game on the folder, with a shop of its own.
struct StartedShop {
    explicit StartedShop(const fs::path& folder) : h({.dataPath = folder.string()}) {
        platform::registerPlatformTypes(h.assetsPath());
        registerGameTypes();
        shop = ShopManager::Instance();
        shop->UseCatalogue(manyItems());
    }
    [[nodiscard]] int owned() const { return static_cast<int>(shop->OwnInventory().owned.size()); }

    platform::Harness h;
    ShopManager* shop = nullptr;
};

// Buys the next item again and again, writing the number owned to `ack` after each purchase.
// Never returns: the parent kills it.
[[noreturn]] void buyForever(const fs::path& folder, int ack) {
    StartedShop game(folder);
    const auto& trails = game.shop->Catalogue().trails;
    for (int next = game.owned() + 1; next <= kItems; ++next) {
        if (game.shop->Buy(trails[static_cast<std::size_t>(next)].id) !=
            ShopManager::Purchase::Bought)
            _exit(3);
        const int owned = game.owned();
        if (write(ack, &owned, sizeof owned) != static_cast<ssize_t>(sizeof owned)) _exit(4);
    }
    _exit(5);
}

// What a start does before anything reads the folder (openDataFolder), then the two files as
// the game reads them.
struct Restarted {
    explicit Restarted(const fs::path& folder) {
        removed = platform::removeStaleTemporaries(folder);
        finished = platform::completeWritesTogether(folder);
        coins = loadProgress(folder / GameManager::kProgressFileName).coins;
        inventory = loadInventory(folder / Inventory::kFileName);
    }
    int removed = 0;
    bool finished = false;
    std::int64_t coins = 0;
    Inventory inventory;
};

bool hasUnfinishedWrite(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name == platform::kWritesTogetherJournal)
            return true;
    }
    return false;
}

TEST(CrashConsistency, AKilledPurchaseLeavesTheOldCoinsAndNoItemOrTheNewCoinsAndTheItem) {
    // A kill, not a power cut: what the process wrote outlives it in the page cache, so a folder
    // in memory tests the same and spares the disk three syncs a purchase.
    const fs::path memory = "/dev/shm";
    const platform::testing_support::TempFolder temp(
        fs::is_directory(memory) ? memory : fs::temp_directory_path());
    const fs::path& folder = temp.path();
    saveProgress(folder / GameManager::kProgressFileName,
                 {.level = 1, .coins = static_cast<std::int32_t>(kFirstCoins)});
    std::mt19937 random(20270131);
    const int kills = killsWanted();
    int atAcknowledged = 0, atNext = 0, finishedByStart = 0;

    for (int run = 0; run < kills; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            buyForever(folder, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // At least one purchase is acknowledged, then the kill lands anywhere in the next ones.
        int acknowledged = -1, owned = 0;
        const int waitFor = 1 + std::uniform_int_distribution<int>(0, 1)(random);
        for (int n = 0; n < waitFor && ::read(pipeEnds[0], &owned, sizeof owned) == sizeof owned;
             ++n)
            acknowledged = owned;
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(pipeEnds[0], &owned, sizeof owned) == sizeof owned) acknowledged = owned;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buying child stopped by itself, status " << status;
        ASSERT_GE(acknowledged, 1) << "run " << run << " bought nothing";

        const Restarted game(folder);
        finishedByStart += game.finished ? 1 : 0;
        EXPECT_FALSE(hasUnfinishedWrite(folder)) << "run " << run;
        std::int64_t spent = 0;
        for (const std::string& id : game.inventory.owned)
            spent += priceOf(std::stoi(id.substr(1)));
        const int now = static_cast<int>(game.inventory.owned.size());
        ASSERT_EQ(game.coins + spent, kFirstCoins)
            << "run " << run << ": " << game.coins << " coins and " << now << " items";
        ASSERT_TRUE(now == acknowledged || now == acknowledged + 1)
            << "run " << run << ": " << now << " items after " << acknowledged;
        (now == acknowledged ? atAcknowledged : atNext) += 1;
    }
    std::cout << "purchase crash consistency: " << kills << " kills; at the last acknowledged "
              << "purchase " << atAcknowledged << ", with the next " << atNext << "; "
              << finishedByStart << " start-ups finished a purchase from its journal\n";
}

}  // namespace
}  // namespace VantorGame
