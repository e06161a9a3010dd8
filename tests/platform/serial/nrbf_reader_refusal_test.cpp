/*
 * Feeds damaged, oversized and garbled streams to readNrbf() and checks that it refuses them with
 * an NrbfError. Most streams are put together with cat() from a header, a library record and a few
 * hand-written bytes, so the offset of a fault can be counted by hand. expectRefused() checks that
 * offset and part of the message. Two generators build streams at and just past the limits on
 * nesting and member values, and the last tests cut or alter streams that are known to be
 * readable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nrbf_test_streams.h"
#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_reader.h"

namespace platform {
namespace {

using nrbf_test::Bytes;
using nrbf_test::cat;
using nrbf_test::kHeader;
using nrbf_test::kLibrary;

// Header and library: 24 bytes.
const Bytes kPrefix = cat({kHeader, kLibrary});

// ClassWithMembersAndTypes, object 1 "C" of library 2, one String member s. 18 bytes, so
// its value starts at byte 42.
const Bytes kStringMemberClass = {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C',  0x01, 0x00,
                                  0x00, 0x00, 0x01, 's',  0x01, 0x02, 0x00, 0x00, 0x00};

// The same with one member o of class "C" of library 2. 24 bytes; value at byte 48.
const Bytes kClassMemberClass = {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C',  0x01,
                                 0x00, 0x00, 0x00, 0x01, 'o',  0x04, 0x01, 'C',
                                 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};

// Class "C" with one primitive member of the given type code; value at byte 43.
Bytes primitiveMemberClass(char member, std::uint8_t typeCode) {
    // The type code is the byte at index 14, so behind the 24-byte kPrefix it lies at byte 24 + 14
    // = 38, where a bad code is reported. The record ends after 19 bytes, and no value is
    // included: the caller appends one if the case gets that far.
    return {0x05,
            0x01,
            0x00,
            0x00,
            0x00,
            0x01,
            'C',
            0x01,
            0x00,
            0x00,
            0x00,
            0x01,
            static_cast<std::uint8_t>(member),
            0x00,
            typeCode,
            0x02,
            0x00,
            0x00,
            0x00};
}

// The offset counts from the start of the whole stream, header included, and expected is only a
// part of the message, so a case can quote just the words that matter to it.
struct RefusedStream {
    const char* name;
    Bytes bytes;
    std::size_t offset;
    const char* expected;
};

// Passes only if reading throws an NrbfError at this offset with this text. An exception of
// another type is not caught here and fails the test.
void expectRefused(const Bytes& bytes, std::size_t offset, const std::string& expected) {
    try {
        (void)readNrbf(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const NrbfError& error) {
        // The colon after the number is part of the match, so an expected byte 4 is not satisfied
        // by a message about byte 42.
        EXPECT_THAT(error.what(),
                    testing::StartsWith("NRBF stream, byte " + std::to_string(offset) + ": "));
        EXPECT_THAT(error.what(), testing::HasSubstr(expected));
    }
}

TEST(NrbfReaderRefusal, DamagedStreamsNameTheOffsetAndWhatWasExpected) {
    // The offset marks the field at fault, or the start of the record when the record as a whole
    // doesn't fit. In "huge string length" the record type is at 17 and the id at 18 to 21, so the
    // length is at 22. Faults found through references point back to their source: a bad root id
    // is reported at byte 1 of the header, and the two-object cycle at 24 + 24 + 5 = 53, where the
    // record of object 2 starts. A changed prefix or class constant shifts the offsets of the
    // cases built on it.
    const std::vector<RefusedStream> cases = {
        {"not a header", kLibrary, 0,
         "expected the serialization header record (type 0), found a BinaryLibrary record "
         "(type 12)"},
        {"version 2.0",
         {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x0B},
         9,
         "expected format version 1.0, found 2.0"},
        {"unknown record type", cat({kHeader, {0x20}}), 17, "found unknown record type 32"},
        {"array record", cat({kHeader, {0x07}}), 17, "found a BinaryArray record (type 7)"},
        {"reference at top level", cat({kHeader, {0x09, 0x01, 0x00, 0x00, 0x00}}), 17,
         "expected a library, class, string or message-end record, found a MemberReference"},
        {"huge string length",
         cat({kHeader, {0x0C, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}}), 22,
         "expected the library name of 2147483647 bytes, found only 0 bytes"},
        {"length prefix of six bytes",
         cat({kHeader, {0x0C, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}), 22,
         "in at most 5 bytes"},
        {"library id twice", cat({kPrefix, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'M'}}), 25,
         "expected a new library id, found 2 again"},
        {"huge member count",
         cat({kPrefix, {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C', 0xFF, 0xFF, 0xFF, 0x7F}}), 31,
         "expected a member count from 0 to 0, found 2147483647"},
        {"negative member count",
         cat({kPrefix, {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C', 0xFF, 0xFF, 0xFF, 0xFF, 0x0B}}),
         31, "found -1"},
        {"member name twice",
         cat({kPrefix, {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C',  0x02, 0x00, 0x00, 0x00, 0x01,
                        's',  0x01, 's',  0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x0A, 0x0A, 0x0B}}),
         37, "expected distinct member names, found s again"},
        {"unknown binary type",
         cat({kPrefix,
              {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C', 0x01, 0x00, 0x00, 0x00, 0x01, 's', 0x09,
               0x02, 0x00, 0x00, 0x00, 0x0B}}),
         37, "binary type (0 to 7) of member s, found 9"},
        {"primitive type 4", cat({kPrefix, primitiveMemberClass('p', 4)}), 38,
         "expected the primitive type of member p (a code from 1 to 16 other than 4), found 4"},
        {"primitive type Null", cat({kPrefix, primitiveMemberClass('p', 17)}), 38, "found 17"},
        {"unknown library",
         cat({kPrefix,
              {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C', 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00,
               0x00, 0x0B}}),
         35, "expected the id of an earlier library record, found 5"},
        {"metadata of no class",
         cat({kPrefix, {0x01, 0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x0B}}), 29,
         "expected the object id of an earlier class record, found 9"},
        {"object id 0", cat({kHeader, {0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 'x', 0x0B}}), 17,
         "expected a nonzero object id"},
        {"object id twice",
         cat({kHeader,
              {0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'x', 0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'y',
               0x0B}}),
         24, "expected a new object id, found 3 again"},
        {"malformed UTF-8", cat({kHeader, {0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC3, 0x28, 0x0B}}),
         23, "expected the string value in UTF-8"},
        {"Boolean 2", cat({kPrefix, primitiveMemberClass('b', 1), {0x02, 0x0B}}), 43,
         "expected Boolean of member b as 0 or 1, found 2"},
        {"Char not UTF-8", cat({kPrefix, primitiveMemberClass('c', 3), {0xFF, 0x0B}}), 43,
         "expected Char of member c as one UTF-8 encoded character"},
        {"null run past the members", cat({kPrefix, kStringMemberClass, {0x0D, 0x05, 0x0B}}), 42,
         "expected a run of 1 to 1 nulls, found 5"},
        {"empty null run", cat({kPrefix, kStringMemberClass, {0x0D, 0x00, 0x0B}}), 42, "found 0"},
        {"null run over a primitive",
         cat({kPrefix, {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C',  0x02, 0x00, 0x00, 0x00, 0x01, 's',
                        0x01, 'p',  0x01, 0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x0D, 0x02, 0x0B}}),
         46, "found primitive member p in the run"},
        {"reference to a missing id",
         cat({kPrefix, kStringMemberClass, {0x09, 0x07, 0x00, 0x00, 0x00, 0x0B}}), 42,
         "found id 7, which no record defines"},
        {"negative reference id",
         cat({kPrefix, kStringMemberClass, {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x0B}}), 43,
         "expected a positive referenced object id, found -1"},
        {"class record in a string member",
         cat({kPrefix,
              kStringMemberClass,
              {0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B}}),
         42, "for String member s, found a ClassWithId record"},
        {"boxed primitive in a string member",
         cat({kPrefix, kStringMemberClass, {0x08, 0x08, 0x01, 0x00, 0x00, 0x00, 0x0B}}), 42,
         "found a MemberPrimitiveTyped record"},
        {"string member referring to a class",
         cat({kPrefix, kStringMemberClass, {0x09, 0x01, 0x00, 0x00, 0x00, 0x0B}}), 42,
         "for String member s, found object 1, a class instance"},
        {"root naming a string", cat({kHeader, {0x06, 0x01, 0x00, 0x00, 0x00, 0x01, 'x', 0x0B}}), 1,
         "expected the root id to name a class record of the stream, found 1"},
        {"root naming nothing", cat({kHeader, {0x0B}}), 1, "found 1"},
        {"object referring to itself",
         cat({kPrefix, kClassMemberClass, {0x09, 0x01, 0x00, 0x00, 0x00, 0x0B}}), 24,
         "found object 1 referring back to object 1"},
        {"two objects referring to each other",
         cat({kPrefix,
              kClassMemberClass,
              {0x09, 0x02, 0x00, 0x00, 0x00},
              // ClassWithId, object 2 with the metadata of object 1, o referring to 1
              {0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x01, 0x00, 0x00, 0x00,
               0x0B}}),
         53,
         "expected objects without cyclic references, found object 2 referring back to object 1"},
    };
    for (const RefusedStream& c : cases) {
        // Adds the case name to a failure, which would otherwise show only a line shared by the
        // whole table.
        SCOPED_TRACE(c.name);
        expectRefused(c.bytes, c.offset, c.expected);
    }
}

// Class records written inside one another through an Object member, levels deep.
Bytes nestedStream(int levels) {
    // Levels must not exceed 255, because the object id is written into a single byte and ids may
    // not repeat.
    Bytes out = kHeader;
    for (int level = 0; level < levels; ++level) {
        // The innermost class has no members and so ends the chain. The others declare one, and
        // the next record written is its value.
        const bool innermost = level == levels - 1;
        // SystemClassWithMembersAndTypes, object level + 1 "N", member o of type Object
        const Bytes record = {
            0x04, static_cast<std::uint8_t>(level + 1),         0x00, 0x00, 0x00, 0x01,
            'N',  static_cast<std::uint8_t>(innermost ? 0 : 1), 0x00, 0x00, 0x00};
        // These 11 bytes are the type, a four-byte id, the name with its length and a four-byte
        // member count.
        out.insert(out.end(), record.begin(), record.end());
        if (!innermost) {
            // One byte for the name length, the name and binary type 2, Object, bring a level to
            // 14 bytes. Object needs no further type information and a system class names no
            // library, so the value follows at once.
            out.insert(out.end(), {0x01, 'o', 0x02});
        }
    }
    out.push_back(0x0B);
    return out;
}

TEST(NrbfReaderRefusal, BoundsTheNestingOfClassRecords) {
    // The outermost record is not nested in anything, so a limit of 64 allows 65 levels. With 66,
    // the last record starts at 17 + 14 * 65 = 927, and that is the byte the refusal must name.
    EXPECT_NO_THROW((void)readNrbf(nestedStream(kNrbfMaxNesting + 1)));
    // Each level but the innermost takes 14 bytes.
    expectRefused(nestedStream(kNrbfMaxNesting + 2), 17 + 14 * (kNrbfMaxNesting + 1),
                  "nested at most 64 deep");
}

// A class of 4096 String members, then instances of it that are all nulls: 5 bytes of
// ClassWithId and null run make 4096 member values.
Bytes nullInstancesStream(int instances) {
    // The count is little-endian: 0x00, 0x10 is 0x1000, or 4096. It has to equal the member count
    // of the class, as a longer run is refused and a shorter one would leave members without
    // values.
    constexpr std::uint8_t kRun[] = {0x0E, 0x00, 0x10, 0x00, 0x00};  // ObjectNullMultiple 4096
    Bytes out = cat({kPrefix, {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'C', 0x00, 0x10, 0x00, 0x00}});
    // The names are the numbers 0 to 4095, which keeps them distinct, as the reader demands. With
    // at most four characters, their length fits a one-byte prefix.
    for (int i = 0; i < 4096; ++i) {
        const std::string name = std::to_string(i);
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    out.insert(out.end(), 4096, 0x01);  // all String
    // The library id closes the class record; String members add no type information in between.
    out.insert(out.end(), {0x02, 0x00, 0x00, 0x00});
    // This run supplies the values of object 1, which the class record itself defines, so the loop
    // below starts at id 2.
    out.insert(out.end(), std::begin(kRun), std::end(kRun));
    for (int id = 2; id <= instances; ++id) {
        // Each further instance borrows the metadata of object 1, the second id in the record. Its
        // own id has one byte here, which limits instances to 255.
        out.insert(out.end(),
                   {0x01, static_cast<std::uint8_t>(id), 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
        out.insert(out.end(), std::begin(kRun), std::end(kRun));
    }
    out.push_back(0x0B);
    return out;
}

TEST(NrbfReaderRefusal, BoundsTheMemberValuesOfAStream) {
    // With the 65536 of the message this is 65536 / 4096 = 16 instances, which use up the limit
    // exactly.
    constexpr int kInstancesAllowed = static_cast<int>(kNrbfMaxMemberValues / 4096);
    EXPECT_NO_THROW((void)readNrbf(nullInstancesStream(kInstancesAllowed)));
    const Bytes tooMany = nullInstancesStream(kInstancesAllowed + 1);
    // The last instance takes 9 bytes for ClassWithId and 5 for its null run, and the message end
    // takes 1. Size minus 15 is therefore the start of that instance, so the reader must refuse it
    // there and not after reading its nulls.
    expectRefused(tooMany, tooMany.size() - 15, "expected at most 65536 member values");
}

std::vector<Bytes> validStreams() {
    return {nrbf_test::kWrittenStream, nrbf_test::kSharedObjectsStream, nrbf_test::kUntypedStream};
}

TEST(NrbfReaderRefusal, RefusesEveryTruncation) {
    for (const Bytes& stream : validStreams()) {
        // The full stream has to be readable first; otherwise a refusal of its shorter forms would
        // say nothing about the cut.
        ASSERT_NO_THROW((void)readNrbf(stream));
        // Runs from the empty stream to one that lacks just its final byte. Even the latter must
        // be refused, because the message end is then missing.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            SCOPED_TRACE("length " + std::to_string(length));
            const Bytes truncated(stream.begin(), stream.begin() + std::ptrdiff_t(length));
            EXPECT_THROW((void)readNrbf(truncated), NrbfError);
        }
    }
}

TEST(NrbfReaderRefusal, GarbledBytesGiveADocumentOrAnNrbfError) {
    for (const Bytes& stream : validStreams()) {
        for (std::size_t at = 0; at < stream.size(); ++at) {
            for (const std::uint8_t garble : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                // Starts from a fresh copy, so exactly one position is changed at a time. Where
                // the byte already had the new value, the stream stays readable, which is one
                // reason why both outcomes are accepted.
                Bytes garbled = stream;
                garbled[at] = garble;
                try {
                    (void)readNrbf(garbled);
                } catch (const NrbfError&) {
                    // Refusing is fine; any other exception or a crash is not.
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
