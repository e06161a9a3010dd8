#pragma once
// Floats as text, the same on every standard library (some lack the floating-point
// std::to_chars): the shortest digits that read back as the same float, and the game's log form.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A finite float's shortest round-trip decimal: digits without sign, point or trailing zeros
// ("125"), and the power of ten of the first digit (2 for -125.0f).
struct ShortestDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
[[nodiscard]] ShortestDecimal shortestDecimal(float value);

// The double nearest to the float's shortest decimal (0.1f gives 0.1): what a JSON file shows
// for the float, reading back as the same float. NaN and the infinities pass as they are.
[[nodiscard]] double shortestAsDouble(float value);

// A float as the game's log lines print it: the shortest digits without trailing zeros
// ("0.5", "2", "1.25", "-3.75"); scientific with a two-digit exponent outside 0.0001 to 1e9
// ("1E-05", "1.5E+10"); "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string floatToString(float value);

// The float written in `text` as a whole, in the form std::from_chars reads ("-12.5", "3e2",
// "0.25"; no sign "+", no spaces, no "inf" or "nan"); none for anything else.
[[nodiscard]] std::optional<float> parseFloat(std::string_view text);

}  // namespace platform
