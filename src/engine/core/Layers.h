#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 named object layers. The first ones are fixed; the game's layers ("UI", "Tile", "Fragment",
// "Player", "Ore", ...) are looked up by name.
class Layers {
public:
    static constexpr int kCount = 32;

    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // Bit mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

private:
    static const std::array<std::string_view, kCount>& Names();
};

// A set of layers for queries and filters.
struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kCount && (bits & (1u << layer)) != 0;
    }
};

}  // namespace engine
