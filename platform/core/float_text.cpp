/*
 * Turns floats into decimal text and back. The shortest form is found by trying one to nine
 * significant digits until the text parses back to the same float; the log form and the double are
 * both built from those digits and their exponent. Parsing checks the grammar by hand first and
 * leaves the conversion itself to strtof.
 */
#include "platform/core/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// Digits a float needs at most to read back; shorter numbers stay in fixed notation up to it.
constexpr int kRoundTripDigits = 9;

std::string scientific(std::uint64_t mantissa, int powerOfTen) {
    return std::to_string(mantissa) + "e" + std::to_string(powerOfTen);
}

// The p-digit decimal nearest to `value` that reads back as it, if any: the correctly rounded
// one, or next to a power of two (where the float's neighbours are unevenly spaced) the one
// beside it.
std::optional<ShortestDecimal> roundTripWith(int precision, float value) {
    char text[48];
    // The format puts one digit before the point, so precision - 1 after it gives precision digits
    // in all.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    std::uint64_t mantissa = 0;
    const char* c = text;
    // Only digits count, so the sign and the point drop out: "-1.25e+02" gives 125.
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    // The power of ten of the mantissa's last digit: "1.25e+02" at precision 3 gives 2 - 2 = 0,
    // that is 125e0.
    const int lastDigitPower = std::atoi(c + 1) - (precision - 1);

    std::optional<std::uint64_t> best;
    double bestDistance = 0;
    // The rounded mantissa must come first: the break below relies on it to skip the neighbours.
    for (const std::uint64_t candidate : {mantissa, mantissa - 1, mantissa + 1}) {
        if (candidate == 0) continue;
        const std::string written = scientific(candidate, lastDigitPower);
        if (std::strtof(written.c_str(), nullptr) != std::fabs(value)) continue;
        // Measured in double, because as floats all surviving candidates equal the value and their
        // distances would be zero.
        const double distance = std::fabs(std::strtod(written.c_str(), nullptr) -
                                          std::fabs(static_cast<double>(value)));
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        if (candidate == mantissa) break;  // the nearest of them all
    }
    if (!best) return std::nullopt;
    ShortestDecimal out;
    out.negative = std::signbit(value);
    out.digits = std::to_string(*best);
    // Taken while the trailing zeros are still there, since the digit count enters the sum. A
    // candidate that gains a digit comes out right too: 100 at power 0 gives exponent 2.
    out.exponent = lastDigitPower + static_cast<int>(out.digits.size()) - 1;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

}  // namespace

ShortestDecimal shortestDecimal(float value) {
    // Zero has to be answered here: no candidate reads back as it, so the search below would end
    // on an empty optional. The sign bit keeps -0.0f negative.
    if (value == 0) return {std::signbit(value), "0", 0};
    // Going up from one digit makes the first hit the shortest.
    for (int precision = 1; precision < kRoundTripDigits; ++precision) {
        if (auto found = roundTripWith(precision, value)) return *found;
    }
    return *roundTripWith(kRoundTripDigits, value);  // nine digits always read back
}

double shortestAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    const ShortestDecimal d = shortestDecimal(value);
    // The digits are written as a whole number, so the exponent moves from the first digit to the
    // last: "125" with exponent 2 becomes "125e0".
    const std::string written = (d.negative ? "-" : "") + d.digits + "e" +
                                std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtod(written.c_str(), nullptr);
}

std::optional<float> parseFloat(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - start;
    };
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t mantissaDigits = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissaDigits += digits();
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (mantissaDigits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (digits() == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // The program keeps the "C" locale, so strtof reads a point as the decimal separator.
    return std::strtof(std::string(text).c_str(), nullptr);
}

std::string floatToString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    const ShortestDecimal d = shortestDecimal(value);
    const std::string& digits = d.digits;
    const int exponent = d.exponent;
    const int count = static_cast<int>(digits.size());

    std::string out = d.negative ? "-" : "";
    // Exponent 8 still prints in full, as 100000000, while exponent 9 turns into 1E+09.
    if (exponent < -4 || exponent >= std::max(count, kRoundTripDigits)) {
        out += digits.front();
        if (count > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        // Digits "25" with exponent -3 get two zeros after the point: 0.0025.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number, padded up to its units digit: "3" with exponent 2 gives 300.
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        // The point falls inside the digits: "125" with exponent 1 splits after two, giving 12.5.
        const auto point = static_cast<std::size_t>(exponent + 1);
        out += digits.substr(0, point) + "." + digits.substr(point);
    }
    return out;
}

}  // namespace platform
