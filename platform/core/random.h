#pragma once
// A seedable pseudo-random generator whose sequence depends only on its seed, so a
// level's track can be rebuilt from the level number on any machine, any build.
//
// THE ALGORITHM, THE SEEDING AND THE MAPPINGS BELOW ARE FIXED FOREVER. Saved games,
// level layouts and tests depend on them; tests/platform/core/random_test.cpp pins
// the first outputs for seed 42. Changing any line of this contract is a bug.
//
// Algorithm: Marsaglia's xorshift128 on four 32-bit unsigned words x, y, z, w.
//   One step:  t = x ^ (x << 11);  x = y;  y = z;  z = w;
//              w = w ^ (w >> 19) ^ t ^ (t >> 8);   the step yields the new w.
//
// Seeding (initState(seed), also the constructor): with s = (uint32) seed,
//   x = s
//   y = x * 1812433253 + 1      (all arithmetic modulo 2^32)
//   z = y * 1812433253 + 1
//   w = z * 1812433253 + 1
// The four words are never all zero (if y wraps to 0 then z is 1), so the generator
// never gets stuck.
//
// Mappings, each consuming exactly one step (u = the 32-bit word it yields):
//   nextUInt()            u
//   value()               (u & 0x7FFFFF) / 8388607.0f   i.e. 23 low bits over 2^23 - 1,
//                         computed in float; 0 and 1 are both reachable exactly.
//   range(int a, int b)   if b <= a: a, and NO step is consumed;
//                         else a + (u mod (b - a)), with b - a taken as an unsigned
//                         32-bit span, so every int range works (modulo bias is below
//                         one part in 2^32 / span and accepted).
//   range(float a, float b) with t = value():  (1 - t) * a + t * b, computed in float;
//                         gives exactly a at t = 0 and exactly b at t = 1, and works
//                         with a > b too (the result then lies in [b, a]).
//
// Not thread-safe: one generator per thread, or guard it yourself. The global one is
// for the main thread.

#include <cstdint>

namespace platform {

class Random {
public:
    struct State {
        std::uint32_t x = 0, y = 0, z = 0, w = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // Seeded with 0.
    Random();
    explicit Random(int seed);

    // Restarts the sequence from `seed` (see the seeding above).
    void initState(int seed);

    // The whole state, to save a sequence and carry it on later exactly.
    [[nodiscard]] State state() const { return state_; }
    // A state of four zero words would stall the generator; it is replaced by the
    // state of seed 0.
    void setState(const State& state);

    [[nodiscard]] std::uint32_t nextUInt();
    // Uniform in [0, 1], both ends included.
    [[nodiscard]] float value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    [[nodiscard]] int range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends included.
    [[nodiscard]] float range(float minInclusive, float maxInclusive);

    // The process-wide generator, seeded with 0 at start-up. Game code seeds it with
    // the level number (Random::global().initState(level)) before building a track.
    static Random& global();

private:
    State state_;
};

}  // namespace platform
