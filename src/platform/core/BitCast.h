#pragma once

#include <cstring>
#include <type_traits>

// std::bit_cast, which the browser build's standard library lacks: the same bits as another type
// of the same size.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
