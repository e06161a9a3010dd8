#pragma once
// The decoded form of an MS-NRBF stream. Strings and class instances are objects of the
// stream with ids of their own, so a member that holds one holds a reference to it, whether
// the object was written right there or earlier or later in the stream.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// A decimal travels as its invariant-culture text ("-12.50").
struct NrbfDecimal {
    std::string text;
    friend bool operator==(const NrbfDecimal&, const NrbfDecimal&) = default;
};

struct NrbfTimeSpan {
    std::int64_t ticks;
    friend bool operator==(const NrbfTimeSpan&, const NrbfTimeSpan&) = default;
};

// Ticks in the low 62 bits and the kind in the top two, as stored.
struct NrbfDateTime {
    std::uint64_t raw;
    friend bool operator==(const NrbfDateTime&, const NrbfDateTime&) = default;
};

// Alternatives follow the order of the type codes, Boolean first and UInt64 last.
using NrbfPrimitive = std::variant<bool, std::uint8_t, char16_t, NrbfDecimal, double, std::int16_t,
                                   std::int32_t, std::int64_t, std::int8_t, float, NrbfTimeSpan,
                                   NrbfDateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

[[nodiscard]] NrbfPrimitiveType primitiveTypeOf(const NrbfPrimitive& value);
[[nodiscard]] std::string_view primitiveTypeName(NrbfPrimitiveType type);
[[nodiscard]] std::string_view binaryTypeName(NrbfBinaryType type);

struct NrbfNull {};

struct NrbfObject;

struct NrbfReference {
    std::int32_t id;
    const NrbfObject* target = nullptr;  // set once the whole stream has been read
};

using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, NrbfReference>;

struct NrbfMemberInfo {
    std::string name;
    NrbfBinaryType binaryType;
};

// Shared by every instance written with the same metadata.
struct NrbfClassInfo {
    std::string name;
    std::shared_ptr<const std::string> library;  // null for system classes
    std::vector<NrbfMemberInfo> members;
};

struct NrbfClass {
    std::shared_ptr<const NrbfClassInfo> info;
    std::vector<NrbfValue> values;  // one per member of info, in the same order

    [[nodiscard]] const std::string& className() const { return info->name; }
    // Empty for system classes.
    [[nodiscard]] const std::string& libraryName() const;

    // The getters throw NrbfError naming the class and member when the member is missing
    // or holds another type.
    [[nodiscard]] const NrbfValue& value(std::string_view member) const;
    [[nodiscard]] std::uint8_t getUInt8(std::string_view member) const;
    [[nodiscard]] std::uint16_t getUInt16(std::string_view member) const;
    [[nodiscard]] std::int32_t getInt32(std::string_view member) const;
    // nullopt for a null member.
    [[nodiscard]] std::optional<std::string> getString(std::string_view member) const;
};

struct NrbfObject {
    std::int32_t id;
    std::variant<std::string, NrbfClass> content;
};

// Owns every object of a stream; references between them point into it, so it moves but
// does not copy.
class NrbfDocument {
public:
    NrbfDocument(std::vector<std::unique_ptr<NrbfObject>> objects, const NrbfClass& root)
        : objects_(std::move(objects)), root_(&root) {}

    [[nodiscard]] const NrbfClass& root() const { return *root_; }

private:
    std::vector<std::unique_ptr<NrbfObject>> objects_;
    const NrbfClass* root_;
};

}  // namespace platform
