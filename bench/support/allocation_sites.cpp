/*
 * While recording is on, heap allocations are counted by call stack in a fixed table.
 * noteAllocationSite captures the stack, hashes it and finds its slot under a spin lock. The
 * report stops recording, sorts pointers to the used slots by count and has addr2line name the
 * frames. Starting again wipes the table, while stopping keeps the counts for the report.
 */
#include "allocation_sites.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

namespace bench {
namespace {

constexpr int kDepth = 14;
constexpr int kSkipped = 2;  // this function and operator new
constexpr std::size_t kSlots = 8192;

struct Site {
    std::uint64_t hash = 0;
    std::size_t count = 0;
    int depth = 0;
    std::array<void*, kDepth> frames{};
};

// A fixed table and a spin lock: recording must not allocate itself.
std::array<Site, kSlots> sites;
std::atomic<bool> recording{false};
std::atomic_flag busy = ATOMIC_FLAG_INIT;
// Set while this thread is noting an allocation. backtrace may itself allocate, for example when
// it loads its library on first use, and that nested call must return early instead of recursing.
thread_local bool inside = false;

std::uint64_t hashOf(void* const* frames, int depth) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
        h *= 1099511628211ull;
    }
    // Zero marks an empty slot in the table, so a stack may not hash to it.
    return h == 0 ? 1 : h;
}

// "module offset" pairs for addr2line, which reads offsets within a position-independent file.
void describeFrame(std::FILE* out, void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        std::fprintf(out, "      %p\n", address);
        return;
    }
    // A return address points after the call; one byte back is the call itself.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char hex[32];
    std::snprintf(hex, sizeof hex, "%#zx", static_cast<std::size_t>(offset));
    const std::string command =
        "addr2line -f -C -i -s -p -e '" + std::string(info.dli_fname) + "' " + hex;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) std::fprintf(out, "      %s", line);
        pclose(pipe);
    }
}

}  // namespace

// The table is emptied under the lock before the flag goes up, so counts from an earlier recording
// don't carry over.
void startRecordingAllocationSites() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    sites.fill(Site{});
    busy.clear(std::memory_order_release);
    recording.store(true);
}

void stopRecordingAllocationSites() { recording.store(false); }

void noteAllocationSite() {
    if (!recording.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    std::array<void*, kDepth + kSkipped> frames{};
    // At most 16 frames are captured and 2 dropped, which leaves no more than the 14 a Site holds;
    // a trace shorter than 2 gives depth 0.
    const int depth =
        std::max(0, backtrace(frames.data(), static_cast<int>(frames.size())) - kSkipped);
    void* const* stack = frames.data() + kSkipped;
    const std::uint64_t h = hashOf(stack, depth);
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    // Linear probing from the hash's own slot: if slot 8191 holds another stack, the next one
    // tried is (8191 + 1) % 8192 = 0.
    for (std::size_t i = 0; i < kSlots; ++i) {
        Site& s = sites[(h + i) % kSlots];
        if (s.hash == 0) {
            s.hash = h;
            s.depth = depth;
            std::copy(stack, stack + depth, s.frames.begin());
        }
        // A slot claimed just above matches too, so its count goes from 0 to 1 here.
        if (s.hash == h) {
            ++s.count;
            break;
        }
    }
    busy.clear(std::memory_order_release);
    inside = false;
}

void printAllocationSites(std::FILE* out, int most, std::size_t frames) {
    // Building the report allocates as well, so recording ends first.
    stopRecordingAllocationSites();
    std::array<const Site*, kSlots> order{};
    std::size_t used = 0, total = 0;
    for (const Site& s : sites) {
        if (s.hash == 0) continue;
        order[used++] = &s;
        total += s.count;
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
              [](const Site* a, const Site* b) { return a->count > b->count; });
    // 294 allocations over 5880 frames print as 0.050 a frame; with frames at 0 the plain totals
    // are printed.
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 1.0;
    std::fprintf(out, "allocations: %zu in %zu frames (%.2f a frame) from %zu call stacks\n", total,
                 frames, static_cast<double>(total) * perFrame, used);
    for (std::size_t i = 0; i < used && i < static_cast<std::size_t>(most); ++i) {
        const Site& s = *order[i];
        std::fprintf(out, "  %.3f a frame (%zu):\n", static_cast<double>(s.count) * perFrame,
                     s.count);
        for (int f = 0; f < s.depth; ++f) describeFrame(out, s.frames[static_cast<std::size_t>(f)]);
    }
}

}  // namespace bench
