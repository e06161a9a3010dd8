// The stored forms: the record stream, the legacy layout, and writes that keep old trailing
// bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../../platform/serial/nrbf_test_streams.h"
#include "../../platform/services/temp_folder.h"
#include "framework/persistence/legacy_save_file.h"
#include "framework/persistence/save_data.h"
#include "framework/persistence/save_record_stream.h"
#include "framework/persistence/untruncated_write.h"
#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"
#include "platform/services/atomic_file.h"
#include "save_test_files.h"

namespace {

using platform::nrbf_test::ascii;
using platform::nrbf_test::Bytes;
using platform::nrbf_test::cat;
using VantorGameEngine::SSaveData;

// Checks the stored forms directly, without the save manager. Records from encodeSaveRecord are
// compared with literal bytes and read back both by the general stream reader and by
// decodeSaveRecord, so an error shared by encoder and decoder would still show. decodeLegacySave
// gets buffers in the old fixed layout, and its result is encoded again, as happens when an old
// save is stored anew. The last test covers writes that leave an old tail behind, which is why
// decodeSaveRecord has to ignore bytes after the end of its stream.
constexpr const char* kEngineLibrary =
    "VantorGameEngine, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Every value off its reset one; one text absent, one with spaces and a letter beyond ASCII.
SSaveData changedRecord() {
    // The numbers all differ, apart from the zero, so two members swapped in writing or reading
    // would show.
    SSaveData record;
    record.mIsNewProfil = 0;
    // Above 127, so a byte taken as signed would come back as -56.
    record.mCurrentStageReached = 200;
    record.mAudioMusicVolume = 7;
    record.mAudioSfxVolume = 100;
    // Neither 0 nor 1, so a value reduced to true or false on the way would be noticed.
    record.mIsSoundMute = 2;
    record.mLanguage = 3;
    record.mAvatar = std::nullopt;
    record.mName = " Zoé ";
    record.mLastGuiPage = "MainMenu";
    return record;
}

// Fixes the format for files already stored. The six numbers take eight bytes, 01 00, 00, 28, 32,
// 00 00, 00, since mIsNewProfil and mIsSoundMute are two bytes each, low byte first. A change in
// the order, name or type of a member breaks this comparison.
TEST(SaveRecordStream, NewProfileIsWrittenByteForByte) {
    // Header, library, SSaveData with its nine members and types, values 1 0 40 50 0 0,
    // "Avatar", "Player1", null, end.
    const std::vector<std::uint8_t> expected = save_test::fromHex(
        "0001000000ffffffff01000000000000000c020000004756616e746f7247616d65456e67696e652c"
        "2056657273696f6e3d312e302e302e302c2043756c747572653d6e65757472616c2c205075626c69"
        "634b6579546f6b656e3d6e756c6c05010000001a56616e746f7247616d65456e67696e652e535361"
        "766544617461090000000c6d49734e657750726f66696c146d43757272656e745374616765526561"
        "63686564116d417564696f4d75736963566f6c756d650f6d417564696f536678566f6c756d650c6d"
        "4973536f756e644d757465096d4c616e6775616765076d417661746172056d4e616d650c6d4c6173"
        "74477569506167650000000000000101010e0202020e020200000001000028320000000603000000"
        "06417661746172060400000007506c61796572310a0b");
    EXPECT_EQ(VantorGameEngine::encodeSaveRecord(SSaveData{}), expected);
}

// The class is object 1 and the library has id 2, so the texts are numbered from 3; the null at
// the end takes no number. Each name and text follows its length, which fits in one byte below
// 128, as with 0x47 for the 71 bytes of the library name. Renaming a member means changing its
// length byte here too.
TEST(SaveRecordStream, WritesTextsAsStringObjectsAndAnAbsentOneAsANull) {
    SSaveData record;
    record.mIsNewProfil = 0;
    record.mCurrentStageReached = 3;
    record.mIsSoundMute = 1;
    record.mLanguage = 2;
    const Bytes expected = cat({
        platform::nrbf_test::kHeader,
        // BinaryLibrary 2, name of 71 bytes
        {0x0C, 0x02, 0x00, 0x00, 0x00, 0x47},
        ascii(kEngineLibrary),
        // ClassWithMembersAndTypes, object 1, class name of 26 bytes, nine members
        {0x05, 0x01, 0x00, 0x00, 0x00, 0x1A},
        ascii("VantorGameEngine.SSaveData"),
        {0x09, 0x00, 0x00, 0x00},
        {0x0C},
        ascii("mIsNewProfil"),
        {0x14},
        ascii("mCurrentStageReached"),
        {0x11},
        ascii("mAudioMusicVolume"),
        {0x0F},
        ascii("mAudioSfxVolume"),
        {0x0C},
        ascii("mIsSoundMute"),
        {0x09},
        ascii("mLanguage"),
        {0x07},
        ascii("mAvatar"),
        {0x05},
        ascii("mName"),
        {0x0C},
        ascii("mLastGuiPage"),
        // binary types: six Primitive, three String
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01},
        // primitive types of the six: UInt16, Byte, Byte, Byte, UInt16, Byte
        {0x0E, 0x02, 0x02, 0x02, 0x0E, 0x02},
        {0x02, 0x00, 0x00, 0x00},  // library 2
        // values: 0, 3, 40, 50, 1, 2
        {0x00, 0x00, 0x03, 0x28, 0x32, 0x01, 0x00, 0x02},
        // BinaryObjectString 3 "Avatar", BinaryObjectString 4 "Player1"
        {0x06, 0x03, 0x00, 0x00, 0x00, 0x06},
        ascii("Avatar"),
        {0x06, 0x04, 0x00, 0x00, 0x00, 0x07},
        ascii("Player1"),
        {0x0A},  // ObjectNull for mLastGuiPage
        {0x0B},  // MessageEnd
    });
    EXPECT_EQ(VantorGameEngine::encodeSaveRecord(record), expected);
}

TEST(SaveRecordStream, IsOneClassRecordWhoseTextsKeepNullApartFromEmpty) {
    SSaveData written = changedRecord();
    // Runs once with no text and once with an empty one. An empty optional never equals one
    // holding "", so a stream that merged the two would fail in one of the rounds.
    for (const auto& lastGuiPage : {std::optional<std::string>(), std::optional<std::string>("")}) {
        written.mLastGuiPage = lastGuiPage;
        const platform::NrbfDocument document =
            platform::readNrbf(VantorGameEngine::encodeSaveRecord(written));
        const platform::NrbfClass& record = document.root();
        EXPECT_EQ(record.className(), "VantorGameEngine.SSaveData");
        EXPECT_EQ(record.libraryName(), kEngineLibrary);
        // Fatal, because the checks below index the members up to 8.
        ASSERT_EQ(record.info->members.size(), 9u);
        EXPECT_EQ(record.info->members[0].binaryType, platform::NrbfBinaryType::Primitive);
        EXPECT_EQ(record.info->members[8].binaryType, platform::NrbfBinaryType::String);
        EXPECT_EQ(record.getUInt16("mIsNewProfil"), 0);
        EXPECT_EQ(record.getUInt8("mCurrentStageReached"), 200);
        EXPECT_EQ(record.getUInt8("mAudioMusicVolume"), 7);
        EXPECT_EQ(record.getUInt8("mAudioSfxVolume"), 100);
        EXPECT_EQ(record.getUInt16("mIsSoundMute"), 2);
        EXPECT_EQ(record.getUInt8("mLanguage"), 3);
        EXPECT_EQ(record.getString("mAvatar"), std::nullopt);
        // The spaces at both ends must survive; only the description from ToString trims them.
        EXPECT_EQ(record.getString("mName"), " Zoé ");
        EXPECT_EQ(record.getString("mLastGuiPage"), lastGuiPage);
    }
}

TEST(SaveRecordStream, ReadsBackEveryValueAndIgnoresTrailingBytes) {
    std::vector<std::uint8_t> bytes = VantorGameEngine::encodeSaveRecord(changedRecord());
    // The first byte, 0x06, is also the mark of a string object, so a reader that went on past the
    // end mark would take this for another record and fail.
    bytes.insert(bytes.end(), {0x06, 0xff, 0x00});  // left behind by a longer old stream

    const SSaveData back = VantorGameEngine::decodeSaveRecord(bytes);
    EXPECT_EQ(back.mIsNewProfil, 0);
    EXPECT_EQ(back.mCurrentStageReached, 200);
    EXPECT_EQ(back.mAudioMusicVolume, 7);
    EXPECT_EQ(back.mAudioSfxVolume, 100);
    EXPECT_EQ(back.mIsSoundMute, 2);
    EXPECT_EQ(back.mLanguage, 3);
    EXPECT_EQ(back.mAvatar, std::nullopt);
    EXPECT_EQ(back.mName, " Zoé ");
    EXPECT_EQ(back.mLastGuiPage, "MainMenu");
}

TEST(SaveRecordStream, RefusesStreamsThatAreNotASaveRecord) {
    std::vector<std::uint8_t> truncated = VantorGameEngine::encodeSaveRecord(SSaveData{});
    // The last 20 bytes are the end mark, the null, the 13 bytes of "Player1" and 5 letters of
    // "Avatar", so the stream breaks off after the A of a text announced as 6 bytes long.
    truncated.resize(truncated.size() - 20);
    // A well-formed stream, to be refused for its class name alone.
    const std::vector<std::uint8_t> otherClass =
        platform::NrbfWriter("VantorGame.GameManager+SaveDatas", "Assembly-CSharp")
            .addPrimitive("level", std::int32_t{3})
            .bytes();
    // The class name fits, but mIsNewProfil is an Int32 where a UInt16 belongs, and the other
    // eight members are absent.
    const std::vector<std::uint8_t> wrongMemberType =
        platform::NrbfWriter("VantorGameEngine.SSaveData", "VantorGameEngine")
            .addPrimitive("mIsNewProfil", std::int32_t{0})
            .bytes();
    // The empty input must fail with the same error type as the rest, so a caller needs to catch
    // only one.
    for (const auto& bytes :
         {truncated, otherClass, wrongMemberType, std::vector<std::uint8_t>{}}) {
        EXPECT_THROW((void)VantorGameEngine::decodeSaveRecord(bytes), platform::NrbfError);
    }
}

TEST(LegacySaveFile, ReadsTheFixedLayout) {
    VantorGameEngine::SSaveData values = save_test::legacyRecord();
    values.mCurrentStageReached = 25;
    // Two different bytes: reading them in the wrong order would give 0x0201, and reading only one
    // would give 1 or 2.
    values.mIsSoundMute = 0x0102;
    std::vector<std::uint8_t> bytes = save_test::legacySave(values);
    bytes.push_back(0x55);  // past the layout: ignored
    const auto record = VantorGameEngine::decodeLegacySave(bytes);
    // Fatal, since reading through an empty optional is undefined.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mIsNewProfil, 1);
    EXPECT_EQ(record->mCurrentStageReached, 25);
    EXPECT_EQ(record->mAudioMusicVolume, 70);
    EXPECT_EQ(record->mAudioSfxVolume, 80);
    EXPECT_EQ(record->mIsSoundMute, 0x0102);
    EXPECT_EQ(record->mLanguage, 2);
    // Texts span their whole field, padding included.
    EXPECT_EQ(record->mAvatar, "Robot" + std::string(59, '\0'));
    // The field is 9 bytes wide, 3 letters and 6 zeros; the avatar has 64 and the page 63.
    EXPECT_EQ(record->mName, "Ann" + std::string(6, '\0'));
    EXPECT_EQ(record->mLastGuiPage, "Shop" + std::string(59, '\0'));
}

TEST(LegacySaveFile, ShortFileIsRefusedAndBadTextIsReplaced) {
    // One byte short of the layout gives an empty optional, not an exception, so the caller has to
    // test the result.
    EXPECT_FALSE(VantorGameEngine::decodeLegacySave(
        std::vector<std::uint8_t>(VantorGameEngine::kLegacySaveSize - 1)));

    std::vector<std::uint8_t> bytes = save_test::legacySave();
    // The first byte of the name field, the A of "Ann".
    bytes[73] = 0xff;  // not UTF-8
    const auto record = VantorGameEngine::decodeLegacySave(bytes);
    ASSERT_TRUE(record);
    // The bad byte becomes U+FFFD, which is the three bytes ef bf bd. With the two letters left
    // that makes 5, and the padding behind them is not compared.
    EXPECT_EQ(record->mName->substr(0, 5), "\xef\xbf\xbdnn");
    // What was read can be written again.
    EXPECT_NO_THROW((void)VantorGameEngine::encodeSaveRecord(*record));
}

TEST(SaveData, DescribesItselfOnOneLine) {
    SSaveData record;
    // Spaces and tabs around a text are dropped in the description, while the record keeps them.
    record.mAvatar = "  Robot\t";
    EXPECT_EQ(record.ToString(),
              "IsNewProfil 1 mCurrentStageReach 0 audio music 40 sfx volume 50 mute 0 lan 0 "
              "avatar Robot name Player1 gui ");
    record.mLastGuiPage = "Shop";
    // An absent text prints as nothing but keeps the spaces around it, hence the two spaces before
    // "name".
    record.mAvatar = std::nullopt;
    EXPECT_EQ(record.ToString(),
              "IsNewProfil 1 mCurrentStageReach 0 audio music 40 sfx volume 50 mute 0 lan 0 "
              "avatar  name Player1 gui Shop");
}

TEST(UntruncatedWrite, KeepsOldBytesPastTheNewOnes) {
    platform::testing_support::TempFolder folder;
    const std::filesystem::path path = folder.path() / "file.bin";
    const std::vector<std::uint8_t> longer = {1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> shorter = {9, 8};
    // There is no file yet, so the first write has to create it.
    VantorGameEngine::overwriteFileStartAtomically(path, longer);
    EXPECT_EQ(platform::readFileBytes(path), longer);
    VantorGameEngine::overwriteFileStartAtomically(path, shorter);
    // Two new bytes replace 1 and 2, and the file keeps its length of 5.
    EXPECT_EQ(platform::readFileBytes(path), (std::vector<std::uint8_t>{9, 8, 3, 4, 5}));
    // The folder "no" does not exist and is not created for the caller; the write fails with a
    // FileError.
    EXPECT_THROW(
        VantorGameEngine::overwriteFileStartAtomically(folder.path() / "no" / "f", shorter),
        platform::FileError);
}

}  // namespace
