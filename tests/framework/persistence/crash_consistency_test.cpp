// A child process saves in a loop and is killed with SIGKILL at random moments; each time the
// data folder must load with the value last acknowledged or the one after it, and start-up
// must leave no unfinished write behind. VANTOR_CRASH_KILLS sets the number of kills
// (scripts/crash-consistency.sh runs more of them).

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
#include "framework/persistence/persistent_datas_manager.h"
#include "platform/services/preferences.h"
#include "platform/testing/harness.h"
#include "started_save_manager.h"

namespace {

namespace fs = std::filesystem;
using VantorGameEngine::PersistentDatasManager;

constexpr const char* kCountKey = "saves";

int killsWanted() {
    const char* text = std::getenv("VANTOR_CRASH_KILLS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 300;
}

// Saves value after value, writing each one's number to `ack` once both the record and the
// preferences hold it. Never returns: the parent kills it.
[[noreturn]] void saveForever(const fs::path& folder, long first, int ack) {
    save_test::StartedSaveManager game({.dataPath = folder.string()});
    game.manager->Load(0);
    for (long value = first;; ++value) {
        game.manager->SetPlayerName("v" + std::to_string(value), 0);
        game.manager->SaveFlush();
        platform::Preferences& preferences = platform::Preferences::of(game.h.app());
        preferences.setString(kCountKey, std::to_string(value));
        if (!preferences.save()) _exit(3);
        if (write(ack, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
    }
}

bool hasTemporary(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

TEST(CrashConsistency, AKilledSaveLeavesTheLastAcknowledgedValueOrTheNextAndNoTemporary) {
    const platform::testing_support::TempFolder temp;
    const fs::path& folder = temp.path();
    std::mt19937 random(20261224);
    const int kills = killsWanted();
    int atAcknowledged = 0, atNext = 0, startsThatCleaned = 0, removedTemporaries = 0;

    for (int run = 0; run < kills; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const long first = static_cast<long>(run) * 1'000'000;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(folder, first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // At least one value is acknowledged, then the kill lands anywhere in the next writes.
        long acknowledged = -1, value = 0;
        const int waitFor = 1 + std::uniform_int_distribution<int>(0, 3)(random);
        for (int n = 0; n < waitFor && ::read(pipeEnds[0], &value, sizeof value) == sizeof value;
             ++n)
            acknowledged = value;
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(pipeEnds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
        ASSERT_GE(acknowledged, first) << "run " << run << " acknowledged nothing";

        const std::string last = "v" + std::to_string(acknowledged);
        const std::string next = "v" + std::to_string(acknowledged + 1);
        save_test::StartedSaveManager game({.dataPath = folder.string()});
        if (game.h.log().contains("unfinished writes", platform::LogLevel::Info)) {
            ++startsThatCleaned;
            for (const auto& line : game.h.log().lines()) {
                if (line.text.starts_with("Removed "))
                    removedTemporaries += std::atoi(line.text.c_str() + 8);
            }
        }
        EXPECT_FALSE(hasTemporary(folder)) << "run " << run;
        ASSERT_NO_THROW(game.manager->Load(0)) << "run " << run;
        const std::string name = game.manager->GetPlayerName(0);
        EXPECT_TRUE(name == last || name == next)
            << "run " << run << ": " << name << " after " << last;
        (name == last ? atAcknowledged : atNext) += 1;
        const std::string count = platform::Preferences::of(game.h.app()).getString(kCountKey);
        EXPECT_TRUE(count == last.substr(1) || count == next.substr(1))
            << "run " << run << ": preferences hold " << count << " after " << last;
        EXPECT_FALSE(game.h.log().containsError("")) << "run " << run;
    }
    std::cout << "crash consistency: " << kills << " kills; record at the last acknowledged value "
              << atAcknowledged << ", at the next " << atNext << "; " << startsThatCleaned
              << " start-ups removed " << removedTemporaries << " unfinished writes\n";
}

}  // namespace
