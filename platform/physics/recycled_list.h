#pragma once
// A list whose clear() keeps its elements, so that the vectors inside them keep their room and
// a list refilled every step allocates nothing once warmed up. add() hands back an element as
// the last use left it: the caller sets every field.

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class RecycledList {
public:
    T& add() {
        if (size_ == items_.size()) items_.emplace_back();
        return items_[size_++];
    }
    // At least `count` elements kept, each new one handed to `prepare` (to give the vectors
    // inside it room), so that the first steps allocate nothing either.
    template <class Prepare>
    void reserve(std::size_t count, Prepare&& prepare) {
        while (items_.size() < count) prepare(items_.emplace_back());
    }
    void clear() { size_ = 0; }
    void swap(RecycledList& other) noexcept {
        items_.swap(other.items_);
        std::swap(size_, other.size_);
    }

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::vector<T> items_;
    std::size_t size_ = 0;
};

}  // namespace platform
