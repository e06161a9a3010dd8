/*
 * Pins down the exact bytes of the progress file and what loading does when the file is missing or
 * damaged. One helper builds the reference record by hand, without the game's encoder, so a change
 * of layout fails here even if encoding and decoding still agree with each other. The file tests
 * save and load through a path in a temporary folder that is emptied before each test and removed
 * after it.
 */
#include "game/flow/progress_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/serial/nrbf_writer.h"
#include "platform/services/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using VantorGame::GameManager;

// The length goes into a single byte, which this format allows only up to 127 bytes. The longest
// text here, the class name, has 32, so its prefix is 0x20.
std::vector<std::uint8_t> lengthPrefixed(const std::string& text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() + 1);
    out.push_back(static_cast<std::uint8_t>(text.size()));
    for (const char c : text) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

// A braced list picks this overload over the vector one, and each int is cut to its low byte.
void append(std::vector<std::uint8_t>& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// Lowest byte first: 999 is 0x3E7 and becomes E7 03 00 00. The cast to unsigned comes before the
// shifts so that negative values keep their bit pattern, -1 giving four FF bytes.
void appendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    append(out, {static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                 static_cast<int>((bits >> 16) & 0xFF), static_cast<int>(bits >> 24)});
}

// The record as the platform's binary serializer lays it out, written out by hand.
std::vector<std::uint8_t> expectedFile(std::int32_t level, std::int32_t coins) {
    // Only the two integers near the end vary and both have a fixed width, so the record is 104
    // bytes long for any level and coins.
    std::vector<std::uint8_t> out;
    append(out, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});  // header
    append(out, {0x0C, 2, 0, 0, 0});                                                  // library 2
    append(out, lengthPrefixed("VantorGame"));
    append(out, {0x05, 1, 0, 0, 0});  // class with members and types, object 1
    append(out, lengthPrefixed("VantorGame.GameManager+SaveDatas"));
    append(out, {2, 0, 0, 0});
    append(out, lengthPrefixed("level"));
    append(out, lengthPrefixed("coins"));
    append(out, {0, 0, 8, 8, 2, 0, 0, 0});  // primitive, primitive; Int32, Int32; library 2
    appendInt32(out, level);
    appendInt32(out, coins);
    append(out, {0x0B});  // message end
    return out;
}

class ProgressFileTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    ProgressFileTest()
        : folder(fs::temp_directory_path() / ("vantor-progress-" + std::to_string(::getpid()))),
          file(folder / "playerInfo.dat") {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ProgressFileTest() override { fs::remove_all(folder); }

    // Must stay declared before the file path, which is built from it in the constructor.
    fs::path folder;
    fs::path file;
};

TEST_F(ProgressFileTest, AFinishedFirstLevelIsWrittenByteForByte) {
    VantorGame::saveProgress(file, {.level = 2, .coins = 0});
    EXPECT_EQ(platform::readFileBytes(file), expectedFile(2, 0));
}

TEST_F(ProgressFileTest, EveryRecordHasTheSameLengthAndReadsBack) {
    for (const GameManager::SaveDatas datas :
         {GameManager::SaveDatas{2, 0}, GameManager::SaveDatas{999, 123456},
          GameManager::SaveDatas{INT32_MAX, INT32_MAX}}) {
        const auto bytes = VantorGame::encodeProgress(datas);
        EXPECT_EQ(bytes, expectedFile(datas.level, datas.coins));
        EXPECT_EQ(VantorGame::decodeProgress(bytes), datas);
    }
}

TEST_F(ProgressFileTest, AMissingFileIsANewPlayerAndWritesNothing) {
    EXPECT_EQ(VantorGame::loadProgress(file), (GameManager::SaveDatas{1, 0}));
    EXPECT_FALSE(fs::exists(file));
}

// The member names match and both values are in range, so the class name has to be what gets this
// record refused.
std::vector<std::uint8_t> otherClass() {
    platform::NrbfWriter writer("VantorGame.Other", "VantorGame");
    writer.addPrimitive("level", std::int32_t{4}).addPrimitive("coins", std::int32_t{4});
    return writer.bytes();
}

TEST_F(ProgressFileTest, ADamagedFileIsKeptAsideAndTheNextSaveLeavesItAlone) {
    const auto whole = expectedFile(5, 40);
    // In order: empty, cut off inside the library name, too short to be a record, the wrong class,
    // three levels below 1 and negative coins. The last four are well-formed records, so the
    // values themselves have to be checked.
    const std::vector<std::vector<std::uint8_t>> damaged{
        {},
        {whole.begin(), whole.begin() + 30},
        {0x42, 0x41, 0x44},
        otherClass(),
        expectedFile(0, 0),
        expectedFile(-1, 0),
        expectedFile(INT32_MIN, 0),
        expectedFile(5, -1),
    };
    for (const auto& bytes : damaged) {
        platform::writeFileAtomically(file, bytes);
        EXPECT_EQ(VantorGame::loadProgress(file), (GameManager::SaveDatas{1, 0}));
        const fs::path kept = folder / "playerInfo.dat.bad";
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_FALSE(fs::exists(file));
        VantorGame::saveProgress(file, {.level = 2, .coins = 0});
        EXPECT_EQ(platform::readFileBytes(kept), bytes);
        EXPECT_EQ(VantorGame::loadProgress(file), (GameManager::SaveDatas{2, 0}));
        // Without this the next round would find the old copy, and the check that a file was kept
        // would prove nothing.
        fs::remove(kept);
    }
}

}  // namespace
