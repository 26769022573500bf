#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace crownfield {

namespace detail {

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

// A new element: a newly made object for lists of owning pointers, a value-initialised one otherwise.
template <class Element>
Element NewElement() {
    if constexpr (IsOwningPointer<Element>::value) {
        return Element(new typename Element::element_type());
    } else {
        return Element{};
    }
}

}  // namespace detail

// Cuts `list` to `length` elements, or appends new elements until it has `length`.
template <class List>
void FixLength(List& list, int length) {
    const size_t wanted = static_cast<size_t>(std::max(length, 0));
    if (list.size() > wanted)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(wanted), list.end());
    while (list.size() < wanted)
        list.push_back(detail::NewElement<typename List::value_type>());
}

}  // namespace crownfield
