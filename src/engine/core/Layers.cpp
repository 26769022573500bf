/*
 * Maps layer names to indexes by a linear search of one fixed table, and builds bit masks from
 * those indexes.
 */
#include "engine/core/Layers.h"

namespace engine {

const std::array<std::string_view, Layers::kCount>& Layers::Names() {
    static const std::array<std::string_view, kCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "",        "Water", "UI",     "Tile",    "Fragment",
        "Player",  "Ore",           "Character",      "Soldier", "Enemy", "Ground", "Blocker", "Zone",
    };
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // The list fills only 16 of the 32 slots, so an empty name would otherwise match an unnamed
    // one.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount)
        return {};
    return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // "Water" is 4 and "UI" is 5, so the two give 0x10 | 0x20 = 0x30; -1 must not reach the
        // shift.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
