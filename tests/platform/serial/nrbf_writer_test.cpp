/*
 * Compares the byte stream built by NrbfWriter with bytes written out by hand. One test fixes a
 * whole record; the others look at the length, at the end of the stream or at the error raised for
 * bad input. A writer starts from a class name and a library name, takes its members through
 * chained calls and hands over the stream from bytes(). Because member values come last, just
 * before the closing 0x0B, a test can check one value by comparing the tail alone.
 */
#include "platform/serial/nrbf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>

#include "nrbf_test_streams.h"

namespace platform {
namespace {

using nrbf_test::ascii;
using nrbf_test::Bytes;
using nrbf_test::cat;

// The order of the add calls is the order of the names, type codes and values in the stream, so
// swapping them would change the record.
Bytes encodeSaveDatas(std::int32_t level, std::int32_t coins) {
    return NrbfWriter("VantorGame.GameManager+SaveDatas", "VantorGame")
        .addPrimitive("level", level)
        .addPrimitive("coins", coins)
        .bytes();
}

TEST(NrbfWriter, WritesTheProgressRecordAsTheStandardSerializerDoes) {
    const Bytes expected = cat({
        // SerializationHeader: root 1, header -1, version 1.0
        {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
         0x00, 0x00},
        // BinaryLibrary 2, name of 10 bytes
        {0x0C, 0x02, 0x00, 0x00, 0x00, 0x0A},
        ascii("VantorGame"),
        // ClassWithMembersAndTypes, object 1, class name of 32 bytes
        {0x05, 0x01, 0x00, 0x00, 0x00, 0x20},
        ascii("VantorGame.GameManager+SaveDatas"),
        {0x02, 0x00, 0x00, 0x00},  // two members
        {0x05},
        ascii("level"),
        {0x05},
        ascii("coins"),
        {0x00, 0x00},              // binary types: Primitive, Primitive
        {0x08, 0x08},              // primitive types: Int32, Int32
        {0x02, 0x00, 0x00, 0x00},  // library 2
        {0x07, 0x00, 0x00, 0x00},  // level 7
        {0xD2, 0x04, 0x00, 0x00},  // coins 1234
        {0x0B},                    // MessageEnd
    });
    // 1234 is 0x04D2, hence the stored bytes D2 04 00 00: the low byte comes first, as in the ids
    // and counts above.
    EXPECT_EQ(encodeSaveDatas(7, 1234), expected);
}

// An Int32 takes four bytes whatever its value, so the extremes and a negative number must give
// the same length as 1 and 0.
TEST(NrbfWriter, ProgressRecordHasOneLengthForAllValues) {
    const std::size_t length = encodeSaveDatas(1, 0).size();
    EXPECT_EQ(encodeSaveDatas(INT_MAX, INT_MAX).size(), length);
    EXPECT_EQ(encodeSaveDatas(INT_MIN, -1).size(), length);
}

// The object takes id 1 and the library id 2. The null member uses up no id, so the first real
// text gets 3. Its length 200 does not fit in seven bits: the low seven bits, 0x48, are stored
// with the continuation bit as 0xC8, and the remaining 200 >> 7 = 1 follows as 0x01.
TEST(NrbfWriter, StringIdsSkipNullsAndLongTextsGetMultiByteLengths) {
    const std::string longText(200, 'x');
    const Bytes bytes =
        NrbfWriter("C", "L").addString("a", std::nullopt).addString("b", longText).bytes();
    // ObjectNull, then BinaryObjectString 3 with the length 200 as 0xC8 0x01.
    const Bytes tail =
        cat({{0x0A, 0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01}, ascii(longText), {0x0B}});
    // Must stay an ASSERT: with a shorter stream, the subtraction below would form an iterator
    // before the start of the buffer.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - std::ssize(tail)));
}

// A value and the bytes expected for it, without the type code that stands earlier in the stream.
struct PrimitiveCase {
    NrbfPrimitive value;
    Bytes stored;
};

TEST(NrbfWriter, StoresEachPrimitiveLittleEndian) {
    // Numbers are stored low byte first, but characters and decimals are text: U+20AC becomes its
    // three UTF-8 bytes, and "-12.50" gets a length byte of 6 in front. The date value has a bit
    // set at each end, which shows that all 64 bits are kept.
    const std::vector<PrimitiveCase> cases = {
        {true, {0x01}},
        {std::uint8_t{0xAB}, {0xAB}},
        {u'\u00E9', {0xC3, 0xA9}},
        {u'\u20AC', {0xE2, 0x82, 0xAC}},
        {NrbfDecimal{"-12.50"}, cat({{0x06}, ascii("-12.50")})},
        {1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {std::int16_t{-2}, {0xFE, 0xFF}},
        {std::int32_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF}},
        {std::int64_t{0x0102030405060708}, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {std::int8_t{-1}, {0xFF}},
        {1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {NrbfTimeSpan{-1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {NrbfDateTime{0x4000000000000001}, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}},
        {std::uint16_t{0x1234}, {0x34, 0x12}},
        {std::uint32_t{0x12345678}, {0x78, 0x56, 0x34, 0x12}},
        {std::uint64_t{0xFFFFFFFFFFFFFFFE}, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(std::string(primitiveTypeName(primitiveTypeOf(c.value))));
        const Bytes bytes = NrbfWriter("C", "L").addPrimitive("v", c.value).bytes();
        // With a single member the type code is directly followed by the library id and the value,
        // so this tail pins down both the code and the stored bytes.
        const Bytes tail = cat({{static_cast<std::uint8_t>(primitiveTypeOf(c.value)), 0x02, 0x00,
                                 0x00, 0x00},  // type code, library 2
                                c.stored,
                                {0x0B}});
        ASSERT_GE(bytes.size(), tail.size());
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - std::ssize(tail)));
    }
}

TEST(NrbfWriter, RefusesWhatCouldNotBeReadBack) {
    // 0xC3 announces a two-byte UTF-8 sequence, but 0x28 is no continuation byte.
    const std::string badUtf8 = "\xC3\x28";
    // Each text is both the label of the case and a fragment that the error message must contain,
    // so rewording a message in the writer can break a case here.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"class name", [&] { NrbfWriter(badUtf8, "L"); }},
        {"library name", [&] { NrbfWriter("C", badUtf8); }},
        {"member name", [&] { NrbfWriter("C", "L").addPrimitive(badUtf8, 1); }},
        {"text of member s", [&] { NrbfWriter("C", "L").addString("s", badUtf8); }},
        {"decimal text of member d",
         [&] { NrbfWriter("C", "L").addPrimitive("d", NrbfDecimal{badUtf8}); }},
        {"lone surrogate", [] { NrbfWriter("C", "L").addPrimitive("c", u'\xD800'); }},
        {"added twice", [] { NrbfWriter("C", "L").addPrimitive("a", 1).addString("a", "x"); }},
    };
    for (const auto& [fragment, write] : cases) {
        SCOPED_TRACE(fragment);
        // The message is needed as well as the type, hence the explicit try. ADD_FAILURE does not
        // leave the loop, so the remaining cases still run.
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fragment));
        }
    }
}

}  // namespace
}  // namespace platform
