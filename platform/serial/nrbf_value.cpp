/*
 * Turns the values held by a class instance into typed results, and puts type codes into words for
 * error messages. The typed getters find a member by name through value(), then check which
 * variant alternative it holds. A mismatch ends in throwWrongType, which looks the member up again
 * to describe what is there. Nothing here modifies the instance.
 */
#include "platform/serial/nrbf_value.h"

#include <array>

#include "platform/serial/nrbf_error.h"

namespace platform {
namespace {

// Indexed by the variant's index(), so entries must stay in the order of NrbfPrimitive's
// alternatives. The assert below compares only the counts; a swapped pair would still compile and
// report wrong codes.
constexpr std::array kCodeByAlternative{
    NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,     NrbfPrimitiveType::Char,
    NrbfPrimitiveType::Decimal, NrbfPrimitiveType::Double,   NrbfPrimitiveType::Int16,
    NrbfPrimitiveType::Int32,   NrbfPrimitiveType::Int64,    NrbfPrimitiveType::SByte,
    NrbfPrimitiveType::Single,  NrbfPrimitiveType::TimeSpan, NrbfPrimitiveType::DateTime,
    NrbfPrimitiveType::UInt16,  NrbfPrimitiveType::UInt32,   NrbfPrimitiveType::UInt64,
};
static_assert(kCodeByAlternative.size() == std::variant_size_v<NrbfPrimitive>);

std::string describe(const NrbfValue& value) {
    if (std::holds_alternative<NrbfNull>(value)) {
        return "null";
    }
    if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
        return std::string(primitiveTypeName(primitiveTypeOf(*primitive)));
    }
    // With null and primitives ruled out, std::get throws std::bad_variant_access if the value is
    // not a reference.
    const NrbfObject* target = std::get<NrbfReference>(value).target;
    if (target == nullptr) {
        return "an unresolved reference";
    }
    if (const auto* instance = std::get_if<NrbfClass>(&target->content)) {
        return "an instance of " + instance->className();
    }
    return "String";
}

// The member must exist, since value() is called again for the message and would otherwise throw
// its own error.
[[noreturn]] void throwWrongType(const NrbfClass& instance, std::string_view member,
                                 std::string_view expected) {
    throw NrbfError("member " + std::string(member) + " of " + instance.className() + " holds " +
                    describe(instance.value(member)) + ", expected " + std::string(expected));
}

// Matches the stored alternative exactly, with no widening or narrowing: a member holding an Int16
// of 5 is refused by getInt32.
template <typename T>
T primitiveMember(const NrbfClass& instance, std::string_view member) {
    if (const auto* primitive = std::get_if<NrbfPrimitive>(&instance.value(member))) {
        if (const auto* typed = std::get_if<T>(primitive)) {
            return *typed;
        }
    }
    // A default-constructed T serves only to find the expected type's name.
    throwWrongType(instance, member, primitiveTypeName(primitiveTypeOf(NrbfPrimitive{T{}})));
}

}  // namespace

NrbfPrimitiveType primitiveTypeOf(const NrbfPrimitive& value) {
    return kCodeByAlternative[value.index()];
}

std::string_view primitiveTypeName(NrbfPrimitiveType type) {
    // By type code; 0 and 4 name no type.
    static constexpr std::array<std::string_view, 19> kNames{
        "",       "Boolean", "Byte",   "Char",  "",       "Decimal",  "Double",
        "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    const auto code = static_cast<std::size_t>(type);
    // The size test must come first, as it guards the indexing: code 18 gives "String", 19 is past
    // the end, and 4 hits an empty entry.
    return code < kNames.size() && !kNames[code].empty() ? kNames[code]
                                                         : "an unknown primitive type";
}

std::string_view binaryTypeName(NrbfBinaryType type) {
    static constexpr std::array<std::string_view, 8> kNames{
        "Primitive", "String",      "Object",      "SystemClass",
        "Class",     "ObjectArray", "StringArray", "PrimitiveArray"};
    const auto code = static_cast<std::size_t>(type);
    return code < kNames.size() ? kNames[code] : "an unknown binary type";
}

const std::string& NrbfClass::libraryName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kSystemLibrary;
    return info->library ? *info->library : kSystemLibrary;
}

const NrbfValue& NrbfClass::value(std::string_view member) const {
    for (std::size_t i = 0; i < info->members.size(); ++i) {
        if (info->members[i].name == member) {
            // Names and values are paired by position, and the first match wins. If values is
            // shorter than members, at() throws std::out_of_range.
            return values.at(i);
        }
    }
    throw NrbfError(className() + " has no member " + std::string(member));
}

std::uint8_t NrbfClass::getUInt8(std::string_view member) const {
    return primitiveMember<std::uint8_t>(*this, member);
}

std::uint16_t NrbfClass::getUInt16(std::string_view member) const {
    return primitiveMember<std::uint16_t>(*this, member);
}

std::int32_t NrbfClass::getInt32(std::string_view member) const {
    return primitiveMember<std::int32_t>(*this, member);
}

// Null becomes nullopt, while an unresolved reference or one to a class instance throws. The text
// is returned as a copy.
std::optional<std::string> NrbfClass::getString(std::string_view member) const {
    const NrbfValue& held = value(member);
    if (std::holds_alternative<NrbfNull>(held)) {
        return std::nullopt;
    }
    if (const auto* reference = std::get_if<NrbfReference>(&held);
        reference != nullptr && reference->target != nullptr) {
        if (const auto* text = std::get_if<std::string>(&reference->target->content)) {
            return *text;
        }
    }
    throwWrongType(*this, member, "String or null");
}

}  // namespace platform
