// The record's settings, the stage/world/level arithmetic and the cheat recogniser.

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/persistence/bit_field_attributes.h"
#include "framework/persistence/persistent_datas_manager.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::PersistentDatasManager;

// Members are initialised in declaration order, so the harness is already up when Instance() is
// called for the manager pointer. Swapping the two fields would reverse that.
class SaveValuesTest : public ::testing::Test {
protected:
    platform::Harness h;
    PersistentDatasManager* manager = PersistentDatasManager::Instance();
};

// Muting works in the getters and not in the stored values. With 30 stored and the mute on,
// GetMusicVolume() gives 0 while mAudioMusicVolume stays 30, which is why unmuting brings the
// effects back at 65 without another set.
TEST_F(SaveValuesTest, VolumesAreClampedAndZeroWhileMuted) {
    manager->SetMusicVolume(150);
    EXPECT_EQ(manager->GetMusicVolume(), 100);
    manager->SetMusicVolume(-5);
    EXPECT_EQ(manager->GetMusicVolume(), 0);
    manager->SetSfxVolume(65);
    manager->SetMusicVolume(30);
    manager->SetIsSoundMute(true);
    EXPECT_EQ(manager->mSaveData.mIsSoundMute, 1);
    EXPECT_EQ(manager->GetMusicVolume(), 0);
    EXPECT_EQ(manager->GetSfxVolume(), 0);
    EXPECT_EQ(manager->mSaveData.mAudioMusicVolume, 30);
    manager->SetIsSoundMute(false);
    EXPECT_EQ(manager->GetSfxVolume(), 65);
}

// Numbers 0 to 2 share one record, so a name stored under 2 is read back under 0. Number 3 is
// outside the range: setting it changes nothing and reading it gives the default, the same text an
// absent name gives.
TEST_F(SaveValuesTest, PlayerNameOnlyForTheThreeProfiles) {
    manager->SetPlayerName("Ann", 2);
    EXPECT_EQ(manager->GetPlayerName(0), "Ann");  // one record whatever the number
    manager->SetPlayerName("Bob", 3);
    EXPECT_EQ(manager->GetPlayerName(2), "Ann");
    EXPECT_EQ(manager->GetPlayerName(3), "Player1");
    manager->mSaveData.mName = std::nullopt;
    EXPECT_EQ(manager->GetPlayerName(1), "Player1");
    EXPECT_EQ(manager->GetLastGuiPage(), "");
    manager->SetLastGuiPage("Shop");
    EXPECT_EQ(manager->GetLastGuiPage(), "");
}

// The setter keeps the larger value, so 3 does not replace 7. The increase adds in eight bits
// without that guard: 200 + 60 = 260 wraps to 4, and 4 - 5 = -1 wraps to 255.
TEST_F(SaveValuesTest, StageReachedRisesOnlyAndWraps) {
    manager->mSaveData.mCurrentStageReached = 7;
    manager->SetCurrentStageReached(3);
    EXPECT_EQ(manager->GetCurrentStageReached(), 7);
    manager->SetCurrentStageReached(200);
    EXPECT_EQ(manager->GetCurrentStageReached(), 200);
    manager->IncreaseCurrentStageReached(60);
    EXPECT_EQ(manager->GetCurrentStageReached(), 4);
    manager->IncreaseCurrentStageReached(-5);
    EXPECT_EQ(manager->GetCurrentStageReached(), 255);
}

// A stage number packs both parts as world * levels per world + level. With zero levels per world
// there is no division: the world stays 0 and the level is the stage itself.
TEST_F(SaveValuesTest, WorldAndLevelArithmetic) {
    struct Case {
        int levelsPerWorld;
        std::uint8_t stage;
        std::int16_t world;
        std::int16_t level;
        bool lastOfWorld;
    };
    // The last column is true when the following stage lies in another world. Stage 19 with ten
    // levels is world 1, level 9, and stage 20 opens world 2. Stage 255 with zero levels per world
    // wraps to 0 as well, but both are in world 0, so nothing changes.
    const Case cases[] = {
        {10, 0, 0, 0, false},  {10, 9, 0, 9, true},    {10, 19, 1, 9, true},
        {10, 20, 2, 0, false}, {10, 255, 25, 5, true},  // 255 + 1 wraps to world 0
        {7, 13, 1, 6, true},   {0, 42, 0, 42, false},  {0, 255, 0, 255, false},
    };
    for (const Case& c : cases) {
        manager->mNbLevelsPerWorld = c.levelsPerWorld;
        manager->SetCurrentStage(c.stage);
        EXPECT_EQ(manager->GetCurrentWorld(), c.world) << int{c.stage} << "/" << c.levelsPerWorld;
        EXPECT_EQ(manager->GetCurrentLevel(), c.level) << int{c.stage} << "/" << c.levelsPerWorld;
        EXPECT_EQ(manager->IsStageChanged(), c.lastOfWorld)
            << int{c.stage} << "/" << c.levelsPerWorld;
    }

    // The last table row left zero levels per world, so ten has to be restored before the
    // arithmetic below.
    manager->mNbLevelsPerWorld = 10;
    manager->SetCurrentStage(0);
    EXPECT_EQ(manager->GetPrevStage(), 255);
    manager->SetCurrentStage(255);
    EXPECT_EQ(manager->GetNextStage(), 0);

    // Setting a world goes to its first level: from stage 255, level 5, world 3 gives 3 * 10 = 30
    // and not 35. Setting a level keeps the world, so level 4 then gives 34.
    manager->SetCurrentWorld(3);
    EXPECT_EQ(manager->GetCurrentStage(), 30);
    manager->SetCurrentLevel(4);
    EXPECT_EQ(manager->GetCurrentStage(), 34);
    // The two-argument form takes a world and a level, and a sum below zero wraps: 2 * 10 - 25 =
    // -5 becomes 251.
    manager->SetCurrentStage(std::int16_t{2}, std::int16_t{-25});
    EXPECT_EQ(manager->GetCurrentStage(), 251);

    // Out-of-range worlds and levels are refused and leave the stage alone.
    EXPECT_THROW(manager->SetCurrentWorld(26), std::overflow_error);
    EXPECT_THROW(manager->SetCurrentWorld(-1), std::overflow_error);
    EXPECT_THROW(manager->SetCurrentLevel(300), std::overflow_error);
    // The product 2^30 * 10 does not fit in 32 bits, so this checks that a huge world is refused
    // as well and not only one slightly past the end.
    EXPECT_THROW(manager->SetCurrentWorld(1 << 30), std::overflow_error);
    // World 30 starts at stage 300, above the largest stage 255, so this form throws here although
    // it wrapped the negative sum above.
    EXPECT_THROW(manager->SetCurrentStage(std::int16_t{30}, std::int16_t{0}), std::overflow_error);
    EXPECT_EQ(manager->GetCurrentStage(), 251);
}

TEST_F(SaveValuesTest, CheatCodesToggleOnlyWhileAccepted) {
    const auto enter = [this](const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) {
            switch (*k) {
                case 'L':
                    manager->AddLeftKeyToCheatSequence();
                    break;
                case 'R':
                    manager->AddRightKeyToCheatSequence();
                    break;
                case 'U':
                    manager->AddUpKeyToCheatSequence();
                    break;
                case 'D':
                    manager->AddDownKeyToCheatSequence();
                    break;
                case 'S':
                    manager->AddShoulderKeyToCheatSequence();
                    break;
                default:
                    // FAIL() returns from the lambda only; the test body carries on after the
                    // failed entry.
                    FAIL() << "no key " << *k;
            }
        }
    };
    enter("DUDL");
    EXPECT_FALSE(manager->IsCheatInvincible());  // nothing accepts cheat keys by default

    manager->mPlayerCanUseCheatCode = true;
    // The two leading R keys belong to no code used here. They show that a code is found at the
    // end of a longer run of keys, without a clean start.
    enter("RRDUDL");
    EXPECT_TRUE(manager->IsCheatInvincible());
    enter("UDDS");
    EXPECT_TRUE(manager->IsCheatChooseRoom());
    enter("DLDU");
    EXPECT_TRUE(manager->IsCheatSkipRoom());
    // Entering the same code again switches its cheat off and leaves the others as they were.
    enter("DUDL");
    EXPECT_FALSE(manager->IsCheatInvincible());
    EXPECT_TRUE(manager->IsCheatChooseRoom());
    EXPECT_FALSE(manager->IsTestRoomModeOn());
}

TEST(BitFieldAttributes, BitCountMustBeOneToSixtyFour) {
    for (const int accepted : {1, 64}) {
        EXPECT_EQ(
            VantorGameEngine::BitFieldNumberOfBitsAttribute(static_cast<std::uint8_t>(accepted))
                .BitCount,
            accepted);
    }
    for (const int refused : {0, 65, 255}) {
        // A plain try block is used instead of EXPECT_THROW because the parameter name and the
        // message of the exception are checked too. If nothing is thrown, ADD_FAILURE records it
        // and the loop goes on to the next value.
        try {
            VantorGameEngine::BitFieldNumberOfBitsAttribute(static_cast<std::uint8_t>(refused));
            ADD_FAILURE() << refused << " bits accepted";
        } catch (const VantorGameEngine::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "bitCount");
            EXPECT_STREQ(e.what(), "The number of bits must be between 1 and 64.");
        }
    }
    EXPECT_EQ(PersistentDatasManager::GetTotalBits(), 1);
}

}  // namespace
