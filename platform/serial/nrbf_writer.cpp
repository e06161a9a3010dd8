/*
 * Gathers a class name, a library name and named members, then turns them into one byte stream on
 * request. Each text is checked on its way in, by the constructor or the add methods, so bytes()
 * runs no checks of its own and depends on theirs. bytes() passes over members_ once each for
 * names, type bytes, primitive type bytes and values. A reader matches these by position, so the
 * passes must keep the same order. ByteSink does the low-level encoding and appends to the vector
 * that bytes() returns.
 */
#include "platform/serial/nrbf_writer.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "platform/serial/bit_copy.h"
#include "platform/serial/nrbf_record_type.h"
#include "platform/serial/utf8.h"

namespace platform {
namespace {

// Object ids within the stream. The header and the class record must both use kRootId, since that
// is how the header points at the record. Strings count up from kFirstStringId so that they never
// collide with the root or the library.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstStringId = 3;

// Holds a text to what ByteSink::string can write: the size limit makes its cast of the length to
// 32 bits lossless. The size is tested first, so an oversized text is refused without being
// scanned.
void checkText(std::string_view text, std::string_view what) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("NRBF writer: " + std::string(what) +
                                    " is longer than 2^31 - 1 bytes");
    }
    if (!isValidUtf8(text)) {
        throw std::invalid_argument("NRBF writer: " + std::string(what) + " is not valid UTF-8");
    }
}

// Appends encoded values to a vector it only refers to, so that vector must outlive the sink.
class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}

    void record(NrbfRecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void byte(std::uint8_t value) { out_.push_back(value); }

    // Shifts the value instead of copying its memory, so the output is the same on a host of
    // either byte order: the 16-bit value 0x0102 becomes 02 01.
    template <std::unsigned_integral T>
    void littleEndian(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    void int32(std::int32_t value) { littleEndian(bitCast<std::uint32_t>(value)); }

    // The length goes first, seven bits per byte with the lowest group leading, and the high bit
    // marks that more follow. For 300 bytes the loop writes 0xAC and leaves 300 >> 7 = 2, which
    // ends the prefix as 0x02. An empty text is the single byte 0.
    void string(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        byte(static_cast<std::uint8_t>(length));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // Picks the write overload by the exact type held, which is why char16_t and std::uint16_t can
    // be encoded differently. A new alternative needs an overload of its own, or an implicit
    // conversion may choose the wrong encoding.
    void primitive(const NrbfPrimitive& value) {
        std::visit([this](const auto& v) { write(v); }, value);
    }

private:
    void write(bool v) { byte(v ? 1 : 0); }
    void write(std::uint8_t v) { byte(v); }
    // Written as one to three UTF-8 bytes with no length before them; U+20AC becomes E2 82 AC.
    // appendUtf8 accepts no surrogates, and addPrimitive has already refused those.
    void write(char16_t v) {
        std::string encoded;
        appendUtf8(encoded, v);
        out_.insert(out_.end(), encoded.begin(), encoded.end());
    }
    void write(const NrbfDecimal& v) { string(v.text); }
    void write(double v) { littleEndian(bitCast<std::uint64_t>(v)); }
    void write(std::int16_t v) { littleEndian(bitCast<std::uint16_t>(v)); }
    void write(std::int32_t v) { int32(v); }
    void write(std::int64_t v) { littleEndian(bitCast<std::uint64_t>(v)); }
    void write(std::int8_t v) { byte(bitCast<std::uint8_t>(v)); }
    void write(float v) { littleEndian(bitCast<std::uint32_t>(v)); }
    void write(NrbfTimeSpan v) { littleEndian(bitCast<std::uint64_t>(v.ticks)); }
    void write(NrbfDateTime v) { littleEndian(v.raw); }
    void write(std::uint16_t v) { littleEndian(v); }
    void write(std::uint32_t v) { littleEndian(v); }
    void write(std::uint64_t v) { littleEndian(v); }

    std::vector<std::uint8_t>& out_;
};

}  // namespace

NrbfWriter::NrbfWriter(std::string className, std::string libraryName)
    : className_(std::move(className)), libraryName_(std::move(libraryName)) {
    // The checks read the members because the parameters have been moved from by now.
    checkText(className_, "class name");
    checkText(libraryName_, "library name");
}

NrbfWriter& NrbfWriter::addPrimitive(std::string name, NrbfPrimitive value) {
    // A char16_t holds one UTF-16 unit, so a character beyond U+FFFF cannot fit, and half of its
    // surrogate pair has no UTF-8 form.
    if (const auto* character = std::get_if<char16_t>(&value);
        character != nullptr && *character >= 0xD800 && *character <= 0xDFFF) {
        throw std::invalid_argument("NRBF writer: member " + name +
                                    " holds a lone surrogate, which UTF-8 cannot carry");
    }
    if (const auto* decimal = std::get_if<NrbfDecimal>(&value)) {
        checkText(decimal->text, "decimal text of member " + name);
    }
    addMember(std::move(name), std::move(value));
    return *this;
}

NrbfWriter& NrbfWriter::addString(std::string name, std::optional<std::string> value) {
    if (value) {
        checkText(*value, "text of member " + name);
    }
    addMember(std::move(name), std::move(value));
    return *this;
}

// Both add methods end here. The checks come before the push, so a refused member leaves the
// writer as it was. The duplicate test scans the members added so far, which makes the cost grow
// with the square of their number.
void NrbfWriter::addMember(std::string name,
                           std::variant<NrbfPrimitive, std::optional<std::string>> value) {
    checkText(name, "member name " + name);
    if (std::any_of(members_.begin(), members_.end(),
                    [&](const Member& m) { return m.name == name; })) {
        throw std::invalid_argument("NRBF writer: member " + name + " of " + className_ +
                                    " is added twice");
    }
    members_.push_back({std::move(name), std::move(value)});
}

std::vector<std::uint8_t> NrbfWriter::bytes() const {
    std::vector<std::uint8_t> out;
    // Only a capacity hint: too low a guess costs a reallocation, not correctness.
    std::size_t estimate = 64 + className_.size() + libraryName_.size();
    for (const Member& member : members_) {
        estimate += 16 + member.name.size();
        // The first test asks whether the member is a string member, the second whether it holds a
        // text.
        if (const auto* text = std::get_if<std::optional<std::string>>(&member.value);
            text && *text) {
            estimate += (*text)->size();
        }
    }
    out.reserve(estimate);
    ByteSink sink(out);

    sink.record(NrbfRecordType::SerializedStreamHeader);
    sink.int32(kRootId);
    sink.int32(kHeaderId);
    sink.int32(1);  // major version
    sink.int32(0);  // minor version

    sink.record(NrbfRecordType::BinaryLibrary);
    sink.int32(kLibraryId);
    sink.string(libraryName_);

    sink.record(NrbfRecordType::ClassWithMembersAndTypes);
    sink.int32(kRootId);
    sink.string(className_);
    sink.int32(static_cast<std::int32_t>(members_.size()));
    // The class record lists all names, then one kind byte per member, then a further type byte
    // for the primitives alone. An int32 member followed by a string member thus gives two names,
    // two kind bytes and one primitive type byte.
    for (const Member& member : members_) {
        sink.string(member.name);
    }
    for (const Member& member : members_) {
        const bool isPrimitive = std::holds_alternative<NrbfPrimitive>(member.value);
        sink.byte(static_cast<std::uint8_t>(isPrimitive ? NrbfBinaryType::Primitive
                                                        : NrbfBinaryType::String));
    }
    for (const Member& member : members_) {
        if (const auto* primitive = std::get_if<NrbfPrimitive>(&member.value)) {
            sink.byte(static_cast<std::uint8_t>(primitiveTypeOf(*primitive)));
        }
    }
    sink.int32(kLibraryId);

    // An absent string uses up no id: the values "a", nullopt, "b" are written as string 3, a null
    // and string 4.
    std::int32_t nextStringId = kFirstStringId;
    for (const Member& member : members_) {
        if (const auto* primitive = std::get_if<NrbfPrimitive>(&member.value)) {
            // A primitive goes out bare, without a record byte, because the class record has
            // already given its type.
            sink.primitive(*primitive);
        } else if (const auto& text = std::get<std::optional<std::string>>(member.value)) {
            sink.record(NrbfRecordType::BinaryObjectString);
            sink.int32(nextStringId++);
            sink.string(*text);
        } else {
            sink.record(NrbfRecordType::ObjectNull);
        }
    }

    sink.record(NrbfRecordType::MessageEnd);
    return out;
}

}  // namespace platform
