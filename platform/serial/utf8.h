#pragma once
// Strict UTF-8: overlong forms, surrogates and code points past U+10FFFF are refused, so
// text that passes here reads back the same in any conforming decoder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Utf8CodePoint {
    char32_t value;
    std::size_t length;  // bytes taken
};

// The code point at the start of text; nullopt when text is empty or starts ill-formed.
[[nodiscard]] std::optional<Utf8CodePoint> decodeUtf8(std::string_view text);

[[nodiscard]] bool isValidUtf8(std::string_view text);

// The text with each byte that starts no well-formed sequence replaced by U+FFFD, so that
// anything read from outside can be stored again; well-formed text comes back unchanged.
[[nodiscard]] std::string withReplacementCharacters(std::string_view text);

// codePoint must be a Unicode scalar value (at most U+10FFFF, not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
