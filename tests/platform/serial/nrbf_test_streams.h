#pragma once
// Hand-assembled MS-NRBF streams, the pieces they are made of, and one the writer made.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf_writer.h"

namespace platform::nrbf_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The characters of text, without a length prefix: fixtures spell prefixes out.
inline Bytes ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

// SerializationHeader: root id 1, header id -1, version 1.0. 17 bytes.
inline const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// BinaryLibrary 2 named "L". 7 bytes, so a record after header and library starts at 24.
inline const Bytes kLibrary = {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'L'};

// What the standard serializer writes for a Pair whose two Slot members are objects of
// their own, written after it: the second reuses the first one's metadata, and a string
// written once inside the Pair is referenced again from a Slot.
inline const Bytes kSharedObjectsStream = cat({
    kHeader,  // root 1
    // BinaryLibrary 2 "VantorGame"
    {0x0C, 0x02, 0x00, 0x00, 0x00, 0x0A},
    ascii("VantorGame"),
    // ClassWithMembersAndTypes, object 1 "VantorGame.Pair", three members
    {0x05, 0x01, 0x00, 0x00, 0x00, 0x0F},
    ascii("VantorGame.Pair"),
    {0x03, 0x00, 0x00, 0x00},
    {0x05},
    ascii("first"),
    {0x06},
    ascii("second"),
    {0x05},
    ascii("label"),
    {0x04, 0x04, 0x01},  // binary types: Class, Class, String
    {0x0F},              // first: class "VantorGame.Slot" of library 2
    ascii("VantorGame.Slot"),
    {0x02, 0x00, 0x00, 0x00},
    {0x0F},  // second: the same
    ascii("VantorGame.Slot"),
    {0x02, 0x00, 0x00, 0x00},
    {0x02, 0x00, 0x00, 0x00},              // library 2
    {0x09, 0x03, 0x00, 0x00, 0x00},        // first: MemberReference 3
    {0x09, 0x04, 0x00, 0x00, 0x00},        // second: MemberReference 4
    {0x06, 0x05, 0x00, 0x00, 0x00, 0x06},  // label: BinaryObjectString 5 "shared"
    ascii("shared"),
    // ClassWithMembersAndTypes, object 3 "VantorGame.Slot", two members
    {0x05, 0x03, 0x00, 0x00, 0x00, 0x0F},
    ascii("VantorGame.Slot"),
    {0x02, 0x00, 0x00, 0x00},
    {0x04},
    ascii("name"),
    {0x05},
    ascii("count"),
    {0x01, 0x00},                    // binary types: String, Primitive
    {0x08},                          // count: Int32
    {0x02, 0x00, 0x00, 0x00},        // library 2
    {0x09, 0x05, 0x00, 0x00, 0x00},  // name: MemberReference 5, the string above
    {0x07, 0x00, 0x00, 0x00},        // count 7
    // ClassWithId, object 4 with the metadata of object 3
    {0x01, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
    {0x06, 0x06, 0x00, 0x00, 0x00, 0x05},  // name: BinaryObjectString 6 "other"
    ascii("other"),
    {0xFF, 0xFF, 0xFF, 0xFF},  // count -1
    {0x0B},                    // MessageEnd
});

// Untyped class records, whose members are all records: a boxed primitive, runs of nulls,
// class records written in place, one after a library record of its own.
inline const Bytes kUntypedStream = cat({
    kHeader,  // root 1
    kLibrary,
    // ClassWithMembers, object 1 "Loose" of library 2, six members a to f
    {0x03, 0x01, 0x00, 0x00, 0x00, 0x05},
    ascii("Loose"),
    {0x06, 0x00, 0x00, 0x00, 0x01, 'a', 0x01, 'b', 0x01, 'c', 0x01, 'd', 0x01, 'e', 0x01, 'f'},
    {0x02, 0x00, 0x00, 0x00},              // library 2
    {0x08, 0x08, 0x2A, 0x00, 0x00, 0x00},  // a: MemberPrimitiveTyped Int32 42
    {0x0D, 0x02},                          // b, c: ObjectNullMultiple256 of 2
    // d: SystemClassWithMembersAndTypes, object -5 "System.Version", member _Major Int32 4
    {0x04, 0xFB, 0xFF, 0xFF, 0xFF, 0x0E},
    ascii("System.Version"),
    {0x01, 0x00, 0x00, 0x00, 0x06},
    ascii("_Major"),
    {0x00, 0x08, 0x04, 0x00, 0x00, 0x00},
    {0x0E, 0x01, 0x00, 0x00, 0x00},  // e: ObjectNullMultiple of 1
    // f: BinaryLibrary 9 "Other", then ClassWithMembers, object 8 "Other.Empty" of
    // library 9, no members
    {0x0C, 0x09, 0x00, 0x00, 0x00, 0x05},
    ascii("Other"),
    {0x03, 0x08, 0x00, 0x00, 0x00, 0x0B},
    ascii("Other.Empty"),
    {0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00},
    // a top-level SystemClassWithMembers, object 10 "System.Empty", no members
    {0x02, 0x0A, 0x00, 0x00, 0x00, 0x0C},
    ascii("System.Empty"),
    {0x00, 0x00, 0x00, 0x00},
    {0x0B},  // MessageEnd
});

// What the writer makes of a record with primitives, a text and a null.
inline const Bytes kWrittenStream = NrbfWriter("VantorGame.Profile", "VantorGame")
                                        .addPrimitive("flags", std::uint16_t{1})
                                        .addPrimitive("stage", std::uint8_t{3})
                                        .addString("name", "Player1")
                                        .addString("page", std::nullopt)
                                        .bytes();

}  // namespace platform::nrbf_test
