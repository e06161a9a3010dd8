#pragma once
// A vector borrowed for the length of a call and kept for the next one, so that walks which
// need a snapshot (activity changes, component lists) allocate nothing once warmed up.
// Borrowing nests like calls do; main thread only.

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <class T>
class ScratchVector {
public:
    ScratchVector() : depth_(depth()++) {
        auto& all = pool();
        if (all.size() <= depth_) all.emplace_back();
        vector_ = &all[depth_];
    }
    ~ScratchVector() {
        vector_->clear();
        --depth();
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return *vector_; }
    std::vector<T>* operator->() { return vector_; }

private:
    static std::deque<std::vector<T>>& pool() {
        static std::deque<std::vector<T>> vectors;  // a deque keeps earlier depths in place
        return vectors;
    }
    static std::size_t& depth() {
        static std::size_t d = 0;
        return d;
    }

    std::size_t depth_;
    std::vector<T>* vector_;
};

}  // namespace platform
