#pragma once
// A float as the game's log lines print it: the shortest digits that read back as the same
// float, without trailing zeros ("0.5", "2", "1.25", "-3.75"); scientific with a two-digit
// exponent outside 0.0001 to 1e9 ("1E-05", "1.5E+10"); "NaN", "Infinity", "-Infinity".

#include <string>

namespace platform {

[[nodiscard]] std::string floatToString(float value);

}  // namespace platform
