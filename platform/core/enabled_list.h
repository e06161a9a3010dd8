#pragma once
// The enabled components of one type, in the order they were enabled: how backends find
// cameras, lights, canvases and sources without walking the scenes. Main thread only.

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class EnabledList {
public:
    static const std::vector<T*>& items() { return list(); }
    static T* first() { return list().empty() ? nullptr : list().front(); }
    static void add(T* item) { list().push_back(item); }
    static void remove(T* item) { std::erase(list(), item); }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace platform
