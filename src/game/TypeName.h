#pragma once

#include <string>
#include <typeinfo>

namespace crownfield {

// The unqualified class name of a type as the game logs it ("HapticsManager").
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace crownfield
