/*
 * Checks float printing, the shortest decimal behind it and float parsing. Fixed tables pin the
 * text forms, while the digit search is compared with std::to_chars over many floats, with
 * asScientific bringing both into the same notation. Each of those floats must also survive the
 * trip through shortestAsDouble and back.
 */
#include "platform/core/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The table marks where the notation changes: 0.0001 and 123456790 are written out, 0.00001 and
// 1e9 take an exponent of at least two digits. The float nearest 123456789 is 123456792; eight
// digits, 12345679, are enough to identify it, so the ninth place is filled with 0.
TEST(FloatToString, PrintsTheShortestDigitsThatReadBackWithoutTrailingZeros) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {2.0f, "2"},
        {1.25f, "1.25"},
        {0.1f, "0.1"},
        {-3.75f, "-3.75"},
        {523.4567f, "523.4567"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e10f, "1.5E+10"},
        {1e9f, "1E+09"},
        {123456789.0f, "123456790"},
        {0.5625f, "0.5625"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::floatToString(c.value), c.text) << "for " << c.text;
}

// The digits std::to_chars gives, where the standard library has it: every float's shortest
// round-trip decimal, the nearest one when several are as short.
std::string toCharsScientific(float value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return std::string(buffer, end);
}

// The decimal point belongs after the first digit, so digits "15" with exponent 10 become
// "1.5e+10". A single digit gets no point, and the exponent is padded to two digits, as
// std::to_chars writes it.
std::string asScientific(const platform::ShortestDecimal& d) {
    std::string mantissa = d.digits.substr(0, 1);
    if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  d.exponent < 0 ? -d.exponent : d.exponent);
    return (d.negative ? "-" : "") + mantissa + exponent;
}

TEST(ShortestDecimal, AgreesWithToCharsOnPowersOfTwoSubnormalsAndRandomFloats) {
    std::vector<float> values = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max()};
    // Next to a power of two the float's neighbours are unevenly spaced.
    for (int e = -149; e <= 127; ++e) {
        // The exponents run from the smallest subnormal, 2^-149, to the largest power of two a
        // float holds, 2^127. Stepping down from 2^-149 gives 0, so zero is covered as well.
        const float power = std::ldexp(1.0f, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0f),
                                     std::nextafter(power, std::numeric_limits<float>::max())});
    }
    // The fixed seed makes the generator give the same bit patterns on each run, so a failure can
    // be repeated.
    std::mt19937 bits(7);
    for (int i = 0; i < 50000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Infinities and NaN have no decimal digits to compare.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (const float f : values) {
        ASSERT_EQ(asScientific(platform::shortestDecimal(f)), toCharsScientific(f))
            << "for bits " << std::bit_cast<std::uint32_t>(f);
        ASSERT_EQ(static_cast<float>(platform::shortestAsDouble(f)), f);
    }
    // Widening 0.1f directly would give about 0.100000001490116; going through the shortest digits
    // gives the double nearest 0.1.
    EXPECT_EQ(platform::shortestAsDouble(0.1f), 0.1);
}

// The whole text has to be the number: "1 ", "1x" and "1e" begin with a readable 1 but are refused
// for what is left over. A leading plus sign or space is refused too, as are the words for
// infinity and NaN.
TEST(ParseFloat, ReadsWhatFromCharsReadsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"12", 12.0f},         {"-12.5", -12.5f},     {"0.25", 0.25f},        {".5", 0.5f},
        {"5.", 5.0f},          {"3e2", 300.0f},       {"1E-2", 0.01f},        {"2e+1", 20.0f},
        {"", std::nullopt},    {"-", std::nullopt},   {".", std::nullopt},    {"+1", std::nullopt},
        {" 1", std::nullopt},  {"1 ", std::nullopt},  {"1e", std::nullopt},   {"1x", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::parseFloat(c.text), c.value) << c.text;
}

}  // namespace
