/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. decodeUtf8 holds all the
 * rules for multi-byte sequences; isValidUtf8 and withReplacementCharacters step through a text by
 * the length it returns. appendUtf8 goes the other way and checks nothing.
 */
#include "platform/serial/utf8.h"

namespace platform {

std::optional<Utf8CodePoint> decodeUtf8(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) {
        return Utf8CodePoint{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs this many bytes. Without it C0 AF would decode to 0x2F, a second
    // spelling of "/".
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot start a sequence.
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
        value = (value << 6) | (byteAt(i) & 0x3Fu);
    }
    // Leads F5 to F7 pass the mask above and are caught here by the upper limit.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8CodePoint{value, length};
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto decoded = decodeUtf8(text.substr(i));
        if (!decoded) {
            return false;
        }
        i += decoded->length;
    }
    return true;
}

std::string withReplacementCharacters(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    while (!text.empty()) {
        if (const auto codePoint = decodeUtf8(text)) {
            repaired.append(text.substr(0, codePoint->length));
            text.remove_prefix(codePoint->length);
        } else {
            appendUtf8(repaired, U'\uFFFD');
            // Dropping a single byte lets decoding resume at the very next one, so E2 82 41
            // becomes two U+FFFD and "A".
            text.remove_prefix(1);
        }
    }
    return repaired;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For U+20AC the three bytes are E2, 82 and AC.
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace platform
