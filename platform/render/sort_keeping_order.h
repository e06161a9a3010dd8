#pragma once
// Sorts the short, mostly sorted lists of a frame (cameras, canvases, ribbons, sprites) by
// `less`, keeping the order of equal items, without the buffer std::stable_sort takes from
// the heap on each call.

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T, class Less>
void sortKeepingOrder(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace platform
