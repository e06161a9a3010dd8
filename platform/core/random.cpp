/*
 * Expands a seed into four state words and advances them one step per draw. The other mappings
 * draw through nextUInt(), so the number and order of calls decide what later ones return.
 */
#include "platform/core/random.h"

namespace platform {
namespace {

constexpr std::uint32_t kSeedMultiplier = 1812433253u;

Random::State stateFromSeed(int seed) {
    Random::State s;
    s.x = static_cast<std::uint32_t>(seed);
    s.y = s.x * kSeedMultiplier + 1u;
    s.z = s.y * kSeedMultiplier + 1u;
    s.w = s.z * kSeedMultiplier + 1u;
    return s;
}

}  // namespace

Random::Random() : Random(0) {}

Random::Random(int seed) : state_(stateFromSeed(seed)) {}

void Random::initState(int seed) { state_ = stateFromSeed(seed); }

void Random::setState(const State& state) {
    if (state.x == 0 && state.y == 0 && state.z == 0 && state.w == 0) {
        state_ = stateFromSeed(0);
        return;
    }
    state_ = state;
}

std::uint32_t Random::nextUInt() {
    // Needs the old x, so it is taken before the words shift down.
    const std::uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

float Random::value() { return static_cast<float>(nextUInt() & 0x7FFFFFu) / 8388607.0f; }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned subtraction wraps to the right distance: for -5 and 5 it gives 10, and it cannot
    // overflow as int would.
    const std::uint32_t span =
        static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    const std::uint32_t offset = nextUInt() % span;
    // Added in 64 bits because the offset alone can exceed the largest int when the range spans
    // most of it.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(offset));
}

float Random::range(float minInclusive, float maxInclusive) {
    const float t = value();
    return (1.0f - t) * minInclusive + t * maxInclusive;
}

Random& Random::global() {
    static Random instance(0);
    return instance;
}

}  // namespace platform
