/*
 * Pins the random generator's exact output for given seeds and checks the ranges, state handling
 * and shared instance built on it. The fixed numbers guard the sequence itself, and the other
 * tests check properties over many draws. Seeds are fixed throughout, so even the statistical
 * checks give the same result on each run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using platform::Random;

// These numbers pin the algorithm, the seeding and the mappings documented in
// random.h. They were computed by an independent reference implementation of that
// documentation. If this test fails, the generator changed: put it back.
TEST(Random, FirstWordsForSeed42AreFixed) {
    Random r(42);
    const std::vector<std::uint32_t> expected{4076870683u, 2922739962u, 1700172395u, 2620808347u,
                                              1864723394u};
    for (std::uint32_t e : expected) EXPECT_EQ(r.nextUInt(), e);
}

// A value is the low 23 bits of a word divided by 2^23 - 1. The first word, 4076870683, leaves
// 7195, and 7195 / 8388607 is about 0.00085771.
TEST(Random, FirstValuesForSeed42AreFixed) {
    Random r(42);
    EXPECT_FLOAT_EQ(r.value(), 0.0008577109547331929f);
    EXPECT_FLOAT_EQ(r.value(), 0.41775447130203247f);
    EXPECT_FLOAT_EQ(r.value(), 0.6763433814048767f);
    EXPECT_FLOAT_EQ(r.value(), 0.42470115423202515f);
    EXPECT_FLOAT_EQ(r.value(), 0.29235103726387024f);
}

// The first five results are the first five words of this seed modulo 10: 4076870683 gives 3 and
// 2922739962 gives 2.
TEST(Random, FirstIntRangesForSeed42AreFixed) {
    Random r(42);
    const std::vector<int> expected{3, 2, 5, 7, 4, 2, 5, 6, 4, 4};
    for (int e : expected) EXPECT_EQ(r.range(0, 10), e);
}

TEST(Random, NegativeSeedIsTakenAsItsUnsignedBits) {
    Random r(-1);
    EXPECT_EQ(r.nextUInt(), 110471304u);
    EXPECT_EQ(r.nextUInt(), 1451848272u);
    EXPECT_EQ(r.nextUInt(), 305508131u);
}

// Drawing 17 words first shows that initState discards the old position along with the old seed.
TEST(Random, SequenceDependsOnlyOnTheSeed) {
    Random a(7);
    Random b(123);
    for (int i = 0; i < 17; ++i) (void)b.nextUInt();
    b.initState(7);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.nextUInt(), b.nextUInt());

    Random c(8);
    Random d(7);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += c.nextUInt() == d.nextUInt() ? 1 : 0;
    // Two unrelated streams of 32-bit words should hardly ever agree at the same position, so a
    // few chance matches are allowed but no more.
    EXPECT_LT(same, 3);
}

TEST(Random, DefaultConstructedIsSeedZero) {
    Random a;
    Random b(0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.nextUInt(), b.nextUInt());
}

// A generator stuck on one word would leave a single entry in the set; the margin below 100 allows
// for chance repeats.
TEST(Random, SeedZeroDoesNotStall) {
    Random r(0);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 100; ++i) seen.insert(r.nextUInt());
    EXPECT_GT(seen.size(), 95u);
}

TEST(Random, StateRoundTripsAndContinuesTheSequence) {
    Random a(99);
    for (int i = 0; i < 5; ++i) (void)a.nextUInt();
    // A copy, so the five draws that follow do not change what is restored into b.
    const Random::State saved = a.state();
    std::vector<std::uint32_t> next;
    for (int i = 0; i < 5; ++i) next.push_back(a.nextUInt());

    Random b(1);
    b.setState(saved);
    EXPECT_EQ(b.state(), saved);
    for (std::uint32_t e : next) EXPECT_EQ(b.nextUInt(), e);
}

// Setting a state of zeros must leave the generator exactly as seed 0 would.
TEST(Random, AllZeroStateIsReplacedBySeedZero) {
    Random r(5);
    r.setState(Random::State{});
    EXPECT_EQ(r.state(), Random(0).state());
}

TEST(Random, ValueStaysInTheClosedUnitInterval) {
    Random r(3);
    // The extremes start at the opposite ends, so the first draw already replaces them or equals
    // them.
    float lo = 1.0f;
    float hi = 0.0f;
    // Summed in double so that rounding over 200000 additions stays far below the 0.01 tolerance.
    double sum = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(Random, ValueReachesBothEndsExactly) {
    // A word whose 23 low bits are all zero gives exactly 0, all one exactly 1. Each
    // turns up about once in 2^23 words; this seed's stream has both well within the
    // bound, so the test is deterministic and quick.
    Random r(2024);
    bool sawZero = false;
    bool sawOne = false;
    // Stops as soon as both ends have been seen. The bound is about seven times 2^23, the average
    // wait for either one.
    for (int i = 0; i < 60000000 && !(sawZero && sawOne); ++i) {
        const float v = r.value();
        sawZero = sawZero || v == 0.0f;
        sawOne = sawOne || v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

// The unchanged state matters as much as the result: an empty range in the middle of a sequence
// must not shift the numbers drawn after it.
TEST(Random, IntRangeReturnsMinWhenEmptyAndConsumesNothing) {
    Random r(11);
    const Random::State before = r.state();
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-3, -10), -3);
    EXPECT_EQ(r.state(), before);
}

TEST(Random, IntRangeCoversEveryValueAndNeverTheMax) {
    Random r(12);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven; the upper bound 4 is excluded.
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(9, 10), 9);
}

// The span from INT_MIN to INT_MAX is 4294967295, which overflows an int, so the width has to be
// computed in a wider or unsigned type.
TEST(Random, IntRangeHandlesTheWidestSpan) {
    Random r(13);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(Random, FloatRangeIsInclusiveAndOrderFree) {
    Random r(14);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.range(-2.5f, 7.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.0f);
        // Bounds in reverse order are accepted here and cover the same interval, whereas the int
        // version treats them as an empty range.
        const float w = r.range(3.0f, 1.0f);
        ASSERT_GE(w, 1.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}

// With equal seeds, b must use up exactly one word per call, as value() does in a, or the two
// would drift apart. A t of 0 gives 10 and a t of 1 gives 20. The comparison is exact, so even a
// rearranged formula that rounds differently would fail.
TEST(Random, FloatRangeFollowsTheDocumentedMapping) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        const float t = a.value();
        EXPECT_EQ(b.range(10.0f, 20.0f), (1.0f - t) * 10.0f + t * 20.0f);
    }
}

TEST(Random, GlobalIsOneGeneratorAndReseedable) {
    Random& g = Random::global();
    EXPECT_EQ(&g, &Random::global());
    // The shared generator keeps its state between uses, so it is seeded before its output is
    // compared.
    g.initState(42);
    EXPECT_EQ(Random::global().nextUInt(), 4076870683u);
    Random::global().initState(3);
    Random level3(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::global().range(0, 100), level3.range(0, 100));
}

}  // namespace
