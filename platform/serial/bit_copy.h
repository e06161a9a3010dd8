#pragma once
// std::bit_cast for standard libraries that lack it: the same bits read as another type of
// the same size.

#include <cstring>
#include <type_traits>

namespace platform {

template <class To, class From>
[[nodiscard]] To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace platform
