/*
 * Reads streams that must be accepted and checks the resulting document. They come either from
 * NrbfWriter, which makes those tests round trips, or from fixtures assembled by hand, which cover
 * record types independently of the writer. Each test starts at document.root() and gets at
 * members by index, by value() or through typed getters, while classAt() follows a reference to a
 * nested object.
 */
#include "platform/serial/nrbf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "nrbf_test_streams.h"
#include "platform/serial/nrbf_error.h"

namespace platform {
namespace {

using nrbf_test::Bytes;

// Throws std::bad_variant_access if the value is not a reference or its target is not a class,
// which fails the test. The result refers to an object of the document, so the document must stay
// alive while it is used.
const NrbfClass& classAt(const NrbfValue& value) {
    return std::get<NrbfClass>(std::get<NrbfReference>(value).target->content);
}

TEST(NrbfReader, ReadsBackEveryPrimitiveType) {
    // Mostly limits of their types, where a wrong width or sign would show. The lowest 64-bit
    // value is written as a subtraction because its magnitude doesn't fit a signed literal. The
    // Char lies outside ASCII and takes three bytes in UTF-8.
    const std::vector<NrbfPrimitive> values = {
        true,
        std::uint8_t{255},
        u'\u20AC',
        NrbfDecimal{"-79228162514264337593543950335"},
        -0.1,
        std::int16_t{-32768},
        std::int32_t{-2147483647 - 1},
        std::int64_t{-9223372036854775807 - 1},
        std::int8_t{-128},
        3.5f,
        NrbfTimeSpan{-864000000000},
        NrbfDateTime{0x8D9F0E1F2A3B4C5D},
        std::uint16_t{65535},
        std::uint32_t{4294967295},
        std::uint64_t{18446744073709551615u},
    };
    NrbfWriter writer("C", "L");
    for (std::size_t i = 0; i < values.size(); ++i) {
        writer.addPrimitive("m" + std::to_string(i), values[i]);
    }
    const NrbfDocument document = readNrbf(writer.bytes());
    // Asserted before the loop, which uses the same index for both lists and would run past the
    // end of a shorter one.
    ASSERT_EQ(document.root().values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(std::string(primitiveTypeName(primitiveTypeOf(values[i]))));
        EXPECT_EQ(std::get<NrbfPrimitive>(document.root().values[i]), values[i]);
    }
}

TEST(NrbfReader, ResolvesReferencesAndReusedMetadata) {
    const NrbfDocument document = readNrbf(nrbf_test::kSharedObjectsStream);
    const NrbfClass& pair = document.root();
    EXPECT_EQ(pair.className(), "VantorGame.Pair");
    EXPECT_EQ(pair.libraryName(), "VantorGame");
    EXPECT_EQ(pair.getString("label"), "shared");

    // The stream refers to objects 3 and 4 before their records appear, so this works only if
    // references are resolved after reading on.
    const NrbfClass& first = classAt(pair.value("first"));
    EXPECT_EQ(first.className(), "VantorGame.Slot");
    EXPECT_EQ(first.getString("name"), "shared");
    // Compares the targets and not the texts: the string is stored once as object 5, and both
    // members must lead to that one object.
    EXPECT_EQ(std::get<NrbfReference>(first.value("name")).target,
              std::get<NrbfReference>(pair.value("label")).target);
    EXPECT_EQ(first.getInt32("count"), 7);

    const NrbfClass& second = classAt(pair.value("second"));
    // The second Slot is a ClassWithId record that names object 3 for its metadata, so both must
    // share one class description.
    EXPECT_EQ(second.info, first.info);
    EXPECT_EQ(second.libraryName(), "VantorGame");
    EXPECT_EQ(second.getString("name"), "other");
    EXPECT_EQ(second.getInt32("count"), -1);
}

TEST(NrbfReader, ReadsUntypedRecordsNullRunsAndNestedClasses) {
    const NrbfDocument document = readNrbf(nrbf_test::kUntypedStream);
    const NrbfClass& loose = document.root();
    // Two null runs cover three of the six members, and each null must still take a slot of its
    // own; otherwise the members after it would shift.
    ASSERT_EQ(loose.values.size(), 6u);
    for (const NrbfMemberInfo& member : loose.info->members) {
        EXPECT_EQ(member.binaryType, NrbfBinaryType::Object);
    }
    EXPECT_EQ(loose.getInt32("a"), 42);
    for (const char* member : {"b", "c", "e"}) {
        EXPECT_TRUE(std::holds_alternative<NrbfNull>(loose.value(member))) << member;
    }
    // This class is written in place and has the negative id -5, yet it is reached through a
    // reference like any other object.
    const NrbfClass& version = classAt(loose.value("d"));
    EXPECT_EQ(version.className(), "System.Version");
    // System class records name no library, which reads back as an empty name.
    EXPECT_EQ(version.libraryName(), "");
    EXPECT_EQ(version.getInt32("_Major"), 4);
    const NrbfClass& empty = classAt(loose.value("f"));
    EXPECT_EQ(empty.libraryName(), "Other");
    EXPECT_TRUE(empty.values.empty());
}

TEST(NrbfReader, IgnoresWhatFollowsTheMessageEnd) {
    // A shorter record written over a longer one without truncation leaves the old tail.
    const auto record = [](const std::string& name, std::optional<std::string> page) {
        return NrbfWriter("VantorGame.Profile", "VantorGame")
            .addString("name", name)
            .addString("page", std::move(page))
            .bytes();
    };
    Bytes file = record("A much longer player name", "MainMenu");
    const Bytes rewrite = record("Bo", std::nullopt);
    // Guarantees that the copy below fits into the file and leaves old bytes behind the message
    // end of the new record.
    ASSERT_LT(rewrite.size(), file.size());
    std::copy(rewrite.begin(), rewrite.end(), file.begin());

    const NrbfDocument document = readNrbf(file);
    EXPECT_EQ(document.root().getString("name"), "Bo");
    EXPECT_EQ(document.root().getString("page"), std::nullopt);
}

TEST(NrbfReader, GettersNameTheMissingMemberOrTheWrongType) {
    const NrbfDocument document = readNrbf(nrbf_test::kWrittenStream);
    const NrbfClass& record = document.root();
    // The messages are compared whole, and unlike those of the reader they carry no byte offset.
    // Only the string getter accepts null, as its "String or null" shows; getUInt16 on the null
    // page must throw.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"VantorGame.Profile has no member score", [&] { (void)record.getInt32("score"); }},
        {"member flags of VantorGame.Profile holds UInt16, expected Byte",
         [&] { (void)record.getUInt8("flags"); }},
        {"member stage of VantorGame.Profile holds Byte, expected String or null",
         [&] { (void)record.getString("stage"); }},
        {"member name of VantorGame.Profile holds String, expected Int32",
         [&] { (void)record.getInt32("name"); }},
        {"member page of VantorGame.Profile holds null, expected UInt16",
         [&] { (void)record.getUInt16("page"); }},
    };
    for (const auto& [message, get] : cases) {
        try {
            get();
            // Reached only when the getter returned without throwing, which would otherwise go
            // unnoticed.
            ADD_FAILURE() << "no error for: " << message;
        } catch (const NrbfError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
}  // namespace platform
