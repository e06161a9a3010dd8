// Recycles the memory of task frames by size class, so that starting a task in steady play
// allocates nothing. Tasks live on the main thread only.

#include <array>
#include <cstddef>
#include <new>

#include "platform/core/task.h"

namespace platform {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& freeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

// Under AddressSanitizer every frame gets fresh memory, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

void* Task::promise_type::operator new(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!kRecycle || c >= kClasses) return ::operator new(size);
    FreeBlock*& head = freeLists()[c];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new(c* kGranule);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (!kRecycle || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = freeLists()[c];
    freeLists()[c] = block;
}

}  // namespace platform
