/*
 * Decodes an MS-NRBF byte stream into a document of class instances and strings, or throws
 * NrbfError naming the byte where it went wrong. StreamReader walks the records once, front to
 * back, recursing into nested class records; each object gets a fixed address as it is met.
 * References by id are only noted on the way, since they may point forward. After the message-end
 * record they are resolved, the root is looked up and cyclic references are refused; resolving
 * comes first, as the cycle check follows the resolved pointers. Arrays are not decoded.
 */
#include "platform/serial/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/serial/bit_copy.h"
#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_record_type.h"
#include "platform/serial/utf8.h"

namespace platform {
namespace {

using Record = NrbfRecordType;

// What the reader expects next, for messages; built only when something fails.
struct Expected {
    // Implicit, so a plain literal reads as what is expected.
    Expected(const char* whatText) : what(whatText) {}
    Expected(std::string_view whatText, std::string_view memberName)
        : what(whatText), member(memberName) {}

    [[nodiscard]] std::string text() const {
        std::string out(what);
        if (!member.empty()) {
            out += " of member ";
            out += member;
        }
        return out;
    }

    // Views, not copies: the literal or member name passed in must outlive the read it describes,
    // which holds for names kept in the class info.
    std::string_view what;
    std::string_view member;
};

// Empty for codes that name no record.
std::string_view recordTypeName(std::uint8_t code) {
    // The index is the record's code. Codes 18 to 20 are blank, which readRecordType takes as
    // unknown, just like a code of 23 or more.
    static constexpr std::array<std::string_view, 23> kNames{"SerializationHeader",
                                                             "ClassWithId",
                                                             "SystemClassWithMembers",
                                                             "ClassWithMembers",
                                                             "SystemClassWithMembersAndTypes",
                                                             "ClassWithMembersAndTypes",
                                                             "BinaryObjectString",
                                                             "BinaryArray",
                                                             "MemberPrimitiveTyped",
                                                             "MemberReference",
                                                             "ObjectNull",
                                                             "MessageEnd",
                                                             "BinaryLibrary",
                                                             "ObjectNullMultiple256",
                                                             "ObjectNullMultiple",
                                                             "ArraySinglePrimitive",
                                                             "ArraySingleObject",
                                                             "ArraySingleString",
                                                             "",
                                                             "",
                                                             "",
                                                             "MethodCall",
                                                             "MethodReturn"};
    return code < kNames.size() ? kNames[code] : std::string_view();
}

std::string describe(Record type) {
    const auto code = static_cast<std::uint8_t>(type);
    return "a " + std::string(recordTypeName(code)) + " record (type " + std::to_string(code) + ")";
}

std::string byteCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Relies on the class record codes running without a gap from ClassWithId, 1, to
// ClassWithMembersAndTypes, 5.
bool isClassRecord(Record type) {
    return type >= Record::ClassWithId && type <= Record::ClassWithMembersAndTypes;
}

bool isTyped(Record type) {
    return type == Record::SystemClassWithMembersAndTypes ||
           type == Record::ClassWithMembersAndTypes;
}

// System classes carry no library id, and ClassWithId shares the library of the record it names.
bool hasLibrary(Record type) {
    return type == Record::ClassWithMembers || type == Record::ClassWithMembersAndTypes;
}

// Primitive members hold raw values; the others hold one of these records.
bool mayHold(NrbfBinaryType member, Record record) {
    // A null or a reference passes for every member here. For an array member nothing else does,
    // and mayReferTo later refuses the reference, so such a member can only end up null.
    switch (record) {
        case Record::ObjectNull:
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple:
        case Record::MemberReference:
            return true;
        case Record::BinaryObjectString:
            return member == NrbfBinaryType::String || member == NrbfBinaryType::Object;
        case Record::MemberPrimitiveTyped:
            return member == NrbfBinaryType::Object;
        default:
            return isClassRecord(record) &&
                   (member == NrbfBinaryType::Object || member == NrbfBinaryType::SystemClass ||
                    member == NrbfBinaryType::Class);
    }
}

bool mayReferTo(NrbfBinaryType member, const NrbfObject& target) {
    const bool isString = std::holds_alternative<std::string>(target.content);
    switch (member) {
        case NrbfBinaryType::Object:
            return true;
        case NrbfBinaryType::String:
            return isString;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            // The class name is not compared, here or for nested records: any class instance fits
            // a class member.
            return !isString;
        default:
            return false;  // arrays, which this reader does not decode
    }
}

class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Works once per reader, as it moves the decoded objects into the document and does not rewind
    // the position.
    NrbfDocument read() {
        readHeader();
        for (;;) {
            // Taken before the type byte is read, so that errors about the record point at its
            // first byte.
            const std::size_t at = pos_;
            const Record type = readRecordType("a library, class, string or message-end record");
            if (type == Record::MessageEnd) {
                // Reading stops here; bytes after the message-end record are not looked at.
                break;
            }
            if (type == Record::BinaryLibrary) {
                readLibrary();
            } else if (type == Record::BinaryObjectString) {
                readStringObject(at);
            } else if (isClassRecord(type)) {
                readClass(type, at, 0);
            } else {
                fail(at, "expected a library, class, string or message-end record, found " +
                             describe(type));
            }
        }
        resolveReferences();
        const NrbfClass& root = findRoot();
        refuseCycles();
        // The root stays valid across the move: it lives inside a heap object, and moving the
        // vector moves only the pointers.
        return NrbfDocument(std::move(objects_), root);
    }

private:
    // What a class record says about its members, shared with the ClassWithId records that name it
    // later. `primitiveTypes` has one slot a member, in the order of `info->members`.
    struct Metadata {
        std::shared_ptr<const NrbfClassInfo> info;
        std::vector<std::optional<NrbfPrimitiveType>> primitiveTypes;  // primitive members only
    };

    // A MemberReference waiting for the end of the stream, where forward references resolve.
    struct PendingReference {
        std::size_t offset;
        // Stays valid while more objects are read, because each object sits in its own heap
        // allocation. The member is kept as an index, since the owner's values are still being
        // added.
        NrbfClass* owner;
        std::size_t member;
    };

    // The header's type byte is at 0, so the root id starts at byte 1.
    static constexpr std::size_t kRootIdOffset = 1;

    // The one place that throws NrbfError, so each message opens the same way: "NRBF stream, byte
    // 17: expected ...".
    [[noreturn]] void fail(std::size_t offset, const std::string& detail) const {
        throw NrbfError("NRBF stream, byte " + std::to_string(offset) + ": " + detail);
    }

    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }

    // Comparing with the bytes left, rather than adding the count to the position, means that a
    // large count cannot overflow.
    void need(std::size_t count, const Expected& expected) const {
        if (remaining() < count) {
            fail(pos_,
                 "expected " + expected.text() + " (" + byteCount(count) + "), found " +
                     (remaining() == 0 ? std::string("the end of the stream")
                                       : "only " + byteCount(remaining()) + " before the end"));
        }
    }

    template <std::unsigned_integral T>
    T readUnsigned(const Expected& expected) {
        need(sizeof(T), expected);
        T value = 0;
        // Lowest byte first, whatever the host's own byte order: 2A 01 00 00 gives 0x2A + 0x01 *
        // 256 = 298.
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value = static_cast<T>(value | (static_cast<T>(bytes_[pos_ + i]) << (8 * i)));
        }
        pos_ += sizeof(T);
        return value;
    }

    std::uint8_t readByte(const Expected& expected) { return readUnsigned<std::uint8_t>(expected); }

    // The bits are reinterpreted as two's complement, so FF FF FF FF reads as -1.
    std::int32_t readInt32(const Expected& expected) {
        return bitCast<std::int32_t>(readUnsigned<std::uint32_t>(expected));
    }

    // Seven bits a byte, low bits first, at most five bytes and at most 2^31 - 1.
    std::size_t readLength(const Expected& expected) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        // Four rounds cover bits 0 to 27, and a clear top bit ends the number early: AC 02 gives
        // 0x2C + (2 << 7) = 300.
        for (int shift = 0; shift < 28; shift += 7) {
            const std::uint8_t part = readByte(expected);
            length |= static_cast<std::uint32_t>(part & 0x7Fu) << shift;
            if ((part & 0x80u) == 0) {
                return length;
            }
        }
        const std::uint8_t last = readByte(expected);
        // The fifth byte has room for bits 28 to 30 only, so 7 is its largest value, giving 2^31 -
        // 1 at most. A set continuation bit makes it 128 or more and is refused by the same test.
        if (last > 0x07) {
            fail(at, "expected the length of " + expected.text() +
                         " in at most 5 bytes and below 2^31, found a longer prefix");
        }
        return length | (static_cast<std::uint32_t>(last) << 28);
    }

    // Does no bounds check: the caller must know that `length` bytes are left. The view points
    // into the input, and the position does not move.
    std::string_view textAt(std::size_t length) const {
        return {reinterpret_cast<const char*>(bytes_.data() + pos_), length};
    }

    std::string readString(const Expected& expected) {
        const std::size_t at = pos_;
        const std::size_t length = readLength(expected);
        // Checked before the string is built, so a damaged length of, say, two billion allocates
        // nothing.
        if (length > remaining()) {
            fail(at, "expected " + expected.text() + " of " + byteCount(length) + ", found only " +
                         byteCount(remaining()) + " before the end");
        }
        const std::string_view text = textAt(length);
        // The position is now past the prefix, so this error points at the text, while the one
        // above points at its length.
        if (!isValidUtf8(text)) {
            fail(pos_, "expected " + expected.text() + " in UTF-8, found malformed bytes");
        }
        pos_ += length;
        return std::string(text);
    }

    char16_t readChar(const Expected& expected) {
        need(1, expected);
        const auto decoded = decodeUtf8(textAt(std::min<std::size_t>(remaining(), 4)));
        if (!decoded || decoded->value > 0xFFFF) {
            fail(pos_, "expected " + expected.text() +
                           " as one UTF-8 encoded character of the basic multilingual plane");
        }
        pos_ += decoded->length;
        return static_cast<char16_t>(decoded->value);
    }

    NrbfPrimitiveType readPrimitiveType(const Expected& expected) {
        const std::size_t at = pos_;
        const std::uint8_t code = readByte(expected);
        // readPrimitive counts on this range, which leaves out Null and String.
        if (code < 1 || code > 16 || code == 4) {
            fail(at, "expected " + expected.text() + " (a code from 1 to 16 other than 4), found " +
                         std::to_string(code));
        }
        return static_cast<NrbfPrimitiveType>(code);
    }

    // Takes the raw value with no record type in front; the member name only serves messages.
    NrbfPrimitive readPrimitive(NrbfPrimitiveType type, std::string_view member) {
        const Expected expected(primitiveTypeName(type), member);
        switch (type) {
            case NrbfPrimitiveType::Boolean: {
                const std::size_t at = pos_;
                const std::uint8_t flag = readByte(expected);
                // Any byte but 0 and 1 is taken as damage, not as true.
                if (flag > 1) {
                    fail(at, "expected " + expected.text() + " as 0 or 1, found " +
                                 std::to_string(flag));
                }
                return flag == 1;
            }
            case NrbfPrimitiveType::Byte:
                return readUnsigned<std::uint8_t>(expected);
            case NrbfPrimitiveType::Char:
                return readChar(expected);
            case NrbfPrimitiveType::Decimal:
                // Sent as text and kept as text, which loses no digit.
                return NrbfDecimal{readString(expected)};
            case NrbfPrimitiveType::Double:
                return bitCast<double>(readUnsigned<std::uint64_t>(expected));
            case NrbfPrimitiveType::Int16:
                return bitCast<std::int16_t>(readUnsigned<std::uint16_t>(expected));
            case NrbfPrimitiveType::Int32:
                return readInt32(expected);
            case NrbfPrimitiveType::Int64:
                return bitCast<std::int64_t>(readUnsigned<std::uint64_t>(expected));
            case NrbfPrimitiveType::SByte:
                return bitCast<std::int8_t>(readUnsigned<std::uint8_t>(expected));
            case NrbfPrimitiveType::Single:
                return bitCast<float>(readUnsigned<std::uint32_t>(expected));
            case NrbfPrimitiveType::TimeSpan:
                return NrbfTimeSpan{bitCast<std::int64_t>(readUnsigned<std::uint64_t>(expected))};
            case NrbfPrimitiveType::DateTime:
                return NrbfDateTime{readUnsigned<std::uint64_t>(expected)};
            case NrbfPrimitiveType::UInt16:
                return readUnsigned<std::uint16_t>(expected);
            case NrbfPrimitiveType::UInt32:
                return readUnsigned<std::uint32_t>(expected);
            case NrbfPrimitiveType::UInt64:
                return readUnsigned<std::uint64_t>(expected);
            case NrbfPrimitiveType::Null:
            case NrbfPrimitiveType::String:
                break;
        }
        // readPrimitiveType admits value types only.
        throw std::logic_error("readPrimitive: no value of primitive type " +
                               std::string(primitiveTypeName(type)));
    }

    Record readRecordType(const Expected& expected) {
        const std::size_t at = pos_;
        const std::uint8_t code = readByte(expected);
        if (recordTypeName(code).empty()) {
            fail(at, "expected " + expected.text() + ", found unknown record type " +
                         std::to_string(code));
        }
        return static_cast<Record>(code);
    }

    void readHeader() {
        const Record type = readRecordType("the serialization header record");
        if (type != Record::SerializedStreamHeader) {
            fail(0, "expected the serialization header record (type 0), found " + describe(type));
        }
        rootId_ = readInt32("the root object id");
        // Read only to move past it; the value is not used.
        readInt32("the header id");
        // Both numbers are read before either is judged, so the message can show the pair, such as
        // 2.0.
        const std::size_t versionAt = pos_;
        const std::int32_t major = readInt32("the major version");
        const std::int32_t minor = readInt32("the minor version");
        if (major != 1 || minor != 0) {
            fail(versionAt, "expected format version 1.0, found " + std::to_string(major) + "." +
                                std::to_string(minor));
        }
    }

    void readLibrary() {
        const std::size_t at = pos_;
        const std::int32_t id = readInt32("the library id");
        // Shared by the info of each class that names this library.
        auto name = std::make_shared<const std::string>(readString("the library name"));
        if (!libraries_.emplace(id, std::move(name)).second) {
            fail(at, "expected a new library id, found " + std::to_string(id) + " again");
        }
    }

    std::shared_ptr<const std::string> readLibraryReference() {
        const std::size_t at = pos_;
        const std::int32_t id = readInt32("the library id of the class");
        const auto found = libraries_.find(id);
        // Libraries are looked up at once, unlike object references, so a library record must come
        // before the class that uses it.
        if (found == libraries_.end()) {
            fail(at, "expected the id of an earlier library record, found " + std::to_string(id));
        }
        return found->second;
    }

    NrbfObject& addObject(std::size_t at, std::int32_t id,
                          std::variant<std::string, NrbfClass> content) {
        // Zero is refused, negative ids are not. The id in a MemberReference must be positive, so
        // no such record can name an object with a negative id.
        if (id == 0) {
            fail(at, "expected a nonzero object id");
        }
        // One allocation per object keeps its address fixed while objects_ grows; the id map, the
        // pending references and the resolved targets all hold raw pointers that depend on it.
        auto object = std::make_unique<NrbfObject>(NrbfObject{id, std::move(content)});
        if (!objectsById_.emplace(id, object.get()).second) {
            fail(at, "expected a new object id, found " + std::to_string(id) + " again");
        }
        // refuseCycles reports a cycle at this offset, long after the record was read.
        recordOffsets_.emplace(object.get(), at);
        objects_.push_back(std::move(object));
        return *objects_.back();
    }

    NrbfObject& readStringObject(std::size_t at) {
        const std::int32_t id = readInt32("the string object id");
        std::string value = readString("the string value");
        return addObject(at, id, std::move(value));
    }

    std::shared_ptr<const Metadata> readMetadata(Record type) {
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = readString("the class name");
        const std::size_t countAt = pos_;
        const std::int32_t count = readInt32("the member count");
        // Every member takes at least a byte, so a count past the bytes left is damage.
        const std::size_t limit = std::min(remaining(), kNrbfMaxMemberValues);
        if (count < 0 || static_cast<std::size_t>(count) > limit) {
            fail(countAt, "expected a member count from 0 to " + std::to_string(limit) +
                              ", found " + std::to_string(count));
        }
        // The reserve is needed for more than speed: `seen` holds views of the names in this
        // vector, and a reallocation would move short strings and leave the views dangling.
        info->members.reserve(static_cast<std::size_t>(count));
        std::unordered_set<std::string_view> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::size_t nameAt = pos_;
            // Object stands until readMemberTypes sets the real type; for a record without types
            // it stays, and the member may hold whatever mayHold grants an Object.
            info->members.push_back({readString("a member name"), NrbfBinaryType::Object});
            if (!seen.insert(info->members.back().name).second) {
                fail(nameAt, "expected distinct member names, found " + info->members.back().name +
                                 " again");
            }
        }
        Metadata metadata;
        // One empty slot a member, so the vector can be indexed like the members even when the
        // record gives no types.
        metadata.primitiveTypes.resize(info->members.size());
        if (isTyped(type)) {
            readMemberTypes(*info, metadata.primitiveTypes);
        }
        // The library id follows the member types in the stream, so this must come after them.
        if (hasLibrary(type)) {
            info->library = readLibraryReference();
        }
        metadata.info = std::move(info);
        return std::make_shared<const Metadata>(std::move(metadata));
    }

    void readMemberTypes(NrbfClassInfo& info,
                         std::vector<std::optional<NrbfPrimitiveType>>& primitiveTypes) {
        // The type codes of all members come first, then their details in a second run. For
        // members of type Primitive, String and Class that is three codes, then the primitive type
        // of the first, then the class name and library id of the third.
        for (NrbfMemberInfo& member : info.members) {
            const std::size_t at = pos_;
            const std::uint8_t code = readByte({"the binary type", member.name});
            if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                fail(at, "expected the binary type (0 to 7) of member " + member.name + ", found " +
                             std::to_string(code));
            }
            member.binaryType = static_cast<NrbfBinaryType>(code);
        }
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            const NrbfMemberInfo& member = info.members[i];
            switch (member.binaryType) {
                case NrbfBinaryType::Primitive:
                    primitiveTypes[i] = readPrimitiveType({"the primitive type", member.name});
                    break;
                case NrbfBinaryType::PrimitiveArray:
                    // This and the details below are dropped, but must be read to reach what
                    // follows them.
                    readPrimitiveType({"the array element type", member.name});
                    break;
                case NrbfBinaryType::SystemClass:
                    readString({"the class name of the type", member.name});
                    break;
                case NrbfBinaryType::Class:
                    readString({"the class name of the type", member.name});
                    readInt32({"the library id of the type", member.name});
                    break;
                default:
                    break;
            }
        }
    }

    NrbfObject& readClass(Record type, std::size_t at, int depth) {
        // readClass, readMemberValues and readMemberRecord call each other for nested records, so
        // this bounds the call stack. The limit itself is still allowed: a top-level record plus
        // kNrbfMaxNesting levels inside it.
        if (depth > kNrbfMaxNesting) {
            fail(at, "expected class records nested at most " + std::to_string(kNrbfMaxNesting) +
                         " deep");
        }
        const std::int32_t id = readInt32("the object id");
        std::shared_ptr<const Metadata> metadata;
        if (type == Record::ClassWithId) {
            const std::size_t metadataAt = pos_;
            const std::int32_t metadataId = readInt32("the metadata id");
            const auto found = metadata_.find(metadataId);
            // Only records that carried a class definition are in metadata_, so naming another
            // ClassWithId object fails as well.
            if (found == metadata_.end()) {
                fail(metadataAt, "expected the object id of an earlier class record, found " +
                                     std::to_string(metadataId));
            }
            metadata = found->second;
        } else {
            metadata = readMetadata(type);
        }
        NrbfObject& object = addObject(at, id, NrbfClass{metadata->info, {}});
        if (type != Record::ClassWithId) {
            // Registered before the members are read, so a nested object of the same class, such
            // as the next node of a list, can already name it. A clash of ids was ruled out by
            // addObject.
            metadata_.emplace(id, metadata);
        }
        readMemberValues(std::get<NrbfClass>(object.content), *metadata, at, depth);
        return object;
    }

    void readMemberValues(NrbfClass& instance, const Metadata& metadata, std::size_t at,
                          int depth) {
        const std::size_t count = metadata.info->members.size();
        // The sum never exceeds the maximum, so the subtraction cannot wrap. The cap covers the
        // whole stream because few bytes can ask for many values: a ClassWithId record of 9 bytes
        // and a null run of 5 can fill a class of 1000 members.
        if (count > kNrbfMaxMemberValues - memberValues_) {
            fail(at, "expected at most " + std::to_string(kNrbfMaxMemberValues) +
                         " member values in one stream");
        }
        memberValues_ += count;
        instance.values.reserve(count);
        // The number of values is the index of the next member. One record may add several nulls,
        // so the index is taken afresh each time; each pass adds at least one value, so the loop
        // ends.
        while (instance.values.size() < count) {
            const std::size_t index = instance.values.size();
            if (const auto& primitive = metadata.primitiveTypes[index]) {
                instance.values.emplace_back(
                    readPrimitive(*primitive, metadata.info->members[index].name));
            } else {
                readMemberRecord(instance, index, depth);
            }
        }
    }

    void readMemberRecord(NrbfClass& instance, std::size_t index, int depth) {
        const NrbfMemberInfo& member = instance.info->members[index];
        const Expected valueRecord("a value record", member.name);
        std::size_t at = pos_;
        Record type = readRecordType(valueRecord);
        // The standard writer puts a library right before the first class record using it.
        while (type == Record::BinaryLibrary) {
            readLibrary();
            // Moved on past the library, so errors point at the value's own record.
            at = pos_;
            type = readRecordType(valueRecord);
        }
        if (!mayHold(member.binaryType, type)) {
            fail(at, "expected a value record for " +
                         std::string(binaryTypeName(member.binaryType)) + " member " + member.name +
                         ", found " + describe(type));
        }
        switch (type) {
            case Record::ObjectNull:
                instance.values.emplace_back(NrbfNull{});
                return;
            case Record::ObjectNullMultiple256:
                addNulls(instance, at, readByte({"the null count", member.name}));
                return;
            case Record::ObjectNullMultiple:
                addNulls(instance, at, readInt32({"the null count", member.name}));
                return;
            case Record::MemberReference: {
                const std::size_t idAt = pos_;
                const std::int32_t id = readInt32({"the referenced object id", member.name});
                if (id <= 0) {
                    fail(idAt,
                         "expected a positive referenced object id, found " + std::to_string(id));
                }
                // Carries the id alone; resolveReferences fills in the target once all objects are
                // known.
                instance.values.emplace_back(NrbfReference{id});
                pending_.push_back({at, &instance, index});
                return;
            }
            case Record::BinaryObjectString: {
                const NrbfObject& text = readStringObject(at);
                instance.values.emplace_back(NrbfReference{text.id, &text});
                return;
            }
            case Record::MemberPrimitiveTyped: {
                const NrbfPrimitiveType primitive =
                    readPrimitiveType({"the primitive type", member.name});
                instance.values.emplace_back(readPrimitive(primitive, member.name));
                return;
            }
            default: {  // a class record, as mayHold allows no other
                const NrbfObject& nested = readClass(type, at, depth + 1);
                instance.values.emplace_back(NrbfReference{nested.id, &nested});
                return;
            }
        }
    }

    void addNulls(NrbfClass& instance, std::size_t at, std::int64_t count) {
        const auto& members = instance.info->members;
        const std::size_t first = instance.values.size();
        // Members not yet filled, the current one included, so at least 1. With 5 members and 2
        // values, a run may be 1 to 3 long; it cannot reach into another object.
        const std::size_t left = members.size() - first;
        if (count < 1 || static_cast<std::size_t>(count) > left) {
            fail(at, "expected a run of 1 to " + std::to_string(left) + " nulls, found " +
                         std::to_string(count));
        }
        const std::size_t last = first + static_cast<std::size_t>(count);
        for (std::size_t i = first; i < last; ++i) {
            // mayHold was asked about the first member only, and a primitive further on would need
            // a raw value.
            if (members[i].binaryType == NrbfBinaryType::Primitive) {
                fail(at, "expected nulls for members that may be null, found primitive member " +
                             members[i].name + " in the run");
            }
        }
        instance.values.resize(last, NrbfValue{NrbfNull{}});
    }

    void resolveReferences() {
        for (const PendingReference& pending : pending_) {
            const NrbfMemberInfo& member = pending.owner->info->members[pending.member];
            // The slot is certain to hold a reference: readMemberRecord noted this index as it
            // stored one, and stored values are not replaced.
            auto& reference = std::get<NrbfReference>(pending.owner->values[pending.member]);
            const auto found = objectsById_.find(reference.id);
            if (found == objectsById_.end()) {
                fail(pending.offset, "expected a reference to an object of the stream, found id " +
                                         std::to_string(reference.id) +
                                         ", which no record defines");
            }
            if (!mayReferTo(member.binaryType, *found->second)) {
                fail(pending.offset,
                     "expected a reference to a value for " +
                         std::string(binaryTypeName(member.binaryType)) + " member " + member.name +
                         ", found object " + std::to_string(reference.id) +
                         (std::holds_alternative<std::string>(found->second->content)
                              ? ", a string"
                              : ", a class instance"));
            }
            reference.target = found->second;
        }
    }

    const NrbfClass& findRoot() const {
        // An id that no object has and an id that names a string are refused alike.
        const auto found = objectsById_.find(rootId_);
        const NrbfClass* root =
            found == objectsById_.end() ? nullptr : std::get_if<NrbfClass>(&found->second->content);
        if (root == nullptr) {
            fail(kRootIdOffset,
                 "expected the root id to name a class record of the stream, found " +
                     std::to_string(rootId_));
        }
        return *root;
    }

    // Depth-first over class references with an explicit stack, so a long chain costs heap,
    // not call stack.
    void refuseCycles() const {
        // Open objects are on the current path; Done ones have been followed to the end without
        // finding a cycle. Meeting a Done object again is just sharing: with A to B, A to C and
        // both to D, the second visit to D passes.
        enum class Visit : std::uint8_t { Open, Done };
        struct Frame {
            const NrbfObject* object;
            std::size_t next;
        };
        std::unordered_map<const NrbfObject*, Visit> visits;
        std::vector<Frame> stack;
        // Each class object not yet visited is a start, so a cycle the root does not reach is
        // refused too.
        for (const auto& start : objects_) {
            if (!std::holds_alternative<NrbfClass>(start->content) ||
                visits.contains(start.get())) {
                continue;
            }
            visits.emplace(start.get(), Visit::Open);
            stack.push_back({start.get(), 0});
            while (!stack.empty()) {
                Frame& frame = stack.back();
                const auto& values = std::get<NrbfClass>(frame.object->content).values;
                if (frame.next == values.size()) {
                    visits[frame.object] = Visit::Done;
                    stack.pop_back();
                    continue;
                }
                // The index moves on before any push, since push_back may reallocate the stack and
                // leave `frame` dangling.
                const auto* reference = std::get_if<NrbfReference>(&values[frame.next++]);
                // Strings refer to nothing and need no visit. The target is set by now, as
                // resolveReferences has run.
                if (reference == nullptr ||
                    !std::holds_alternative<NrbfClass>(reference->target->content)) {
                    continue;
                }
                const auto visit = visits.find(reference->target);
                if (visit == visits.end()) {
                    visits.emplace(reference->target, Visit::Open);
                    stack.push_back({reference->target, 0});
                } else if (visit->second == Visit::Open) {
                    // For A to B to C to A, C's frame finds A open, and the message names C as
                    // referring back to A, at C's record.
                    fail(recordOffsets_.at(frame.object),
                         "expected objects without cyclic references, found object " +
                             std::to_string(frame.object->id) + " referring back to object " +
                             std::to_string(reference->target->id));
                }
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    std::size_t memberValues_ = 0;
    std::unordered_map<std::int32_t, std::shared_ptr<const std::string>> libraries_;
    // By the object id of the record that defined the class.
    std::unordered_map<std::int32_t, std::shared_ptr<const Metadata>> metadata_;
    // Borrowed pointers; the objects belong to objects_.
    std::unordered_map<std::int32_t, const NrbfObject*> objectsById_;
    std::unordered_map<const NrbfObject*, std::size_t> recordOffsets_;
    // An outer object comes before those nested in it.
    std::vector<std::unique_ptr<NrbfObject>> objects_;
    std::vector<PendingReference> pending_;
};

}  // namespace

// Names and strings are copied out of the input, so the caller may drop the bytes afterwards.
NrbfDocument readNrbf(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).read(); }

}  // namespace platform
