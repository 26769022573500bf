#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"

namespace crownfield {

// The four sides of a square land tile, in the order every per-side list of the tiles uses.
enum class Direction : int32_t {
    N = 0,  // front, +z
    E = 1,  // right, +x
    S = 2,  // back, −z
    W = 3,  // left, −x
};

inline constexpr std::array<Direction, 4> kDirections{Direction::N, Direction::E, Direction::S, Direction::W};

// The names the level uses for the sides ("north", ...), in Direction order.
inline constexpr std::array<std::string_view, 4> kDirectionNames{"north", "east", "south", "west"};

constexpr size_t IndexOf(Direction direction) {
    return static_cast<size_t>(direction);
}

constexpr Direction Opposite(Direction direction) {
    return static_cast<Direction>((static_cast<int32_t>(direction) + 2) % 4);
}

constexpr std::string_view NameOf(Direction direction) {
    return kDirectionNames[IndexOf(direction)];
}

// The side a level name stands for; nothing for a name that is none of kDirectionNames.
constexpr std::optional<Direction> DirectionNamed(std::string_view name) {
    for (Direction direction : kDirections) {
        if (NameOf(direction) == name)
            return direction;
    }
    return std::nullopt;
}

// The unit step from a tile towards its neighbour on that side, in the world's ground plane.
constexpr engine::Vector3 UnitVector(Direction direction) {
    switch (direction) {
        case Direction::N:
            return {0.0f, 0.0f, 1.0f};
        case Direction::E:
            return {1.0f, 0.0f, 0.0f};
        case Direction::S:
            return {0.0f, 0.0f, -1.0f};
        case Direction::W:
            return {-1.0f, 0.0f, 0.0f};
    }
    return {};
}

}  // namespace crownfield
