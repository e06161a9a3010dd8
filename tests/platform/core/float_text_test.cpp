#include "platform/core/float_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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

}  // namespace
