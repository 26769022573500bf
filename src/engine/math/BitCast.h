#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

// The bits of one value read as another type of the same size: std::bit_cast, which the browser build's
// C++ library does not have yet.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
