#pragma once
// Every benchmark program counts its heap allocations, so a benchmark can report how many
// its steady state makes (the goal is none).

#include <cstddef>

namespace bench {

// Allocations made by the whole program so far.
std::size_t allocationCount();

}  // namespace bench
