#pragma once

#include <string>

#include "engine/math/Color.h"

namespace crownfield {

// A kingdom's colour scheme, shared by everything drawn in it: the main colour (banners, roofs, the
// soldiers' coats), the secondary colour (clothes) and the grass colour of its land.
class StyleData {
public:
    std::string name;
    engine::Color mainColor = engine::Color::White();
    engine::Color secondaryColor = engine::Color::White();
    engine::Color grassColor = engine::Color::White();
};

}  // namespace crownfield
