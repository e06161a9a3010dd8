#pragma once
// Where a benchmark's allocations come from: while recording, every allocation's call stack
// is counted, and the report lists the most frequent stacks with their functions, so a
// steady state that still allocates can be traced to its sources.

#include <cstddef>
#include <cstdio>

namespace bench {

void startRecordingAllocationSites();
void stopRecordingAllocationSites();
// The `most` most frequent call stacks since recording started, each with its count per
// `frames` frames, symbolised by addr2line.
void printAllocationSites(std::FILE* out, int most, std::size_t frames);

// Called by the counting operator new for each allocation.
void noteAllocationSite();

}  // namespace bench
