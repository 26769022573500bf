#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

enum class TileDirection { North, East, South, West };

inline constexpr std::array<std::string_view, 4> kTileDirectionNames{"north", "east", "south", "west"};

// A square of land of the map as the level placed it: its id, its edge length and its neighbours.
// The object's position is the centre of the tile's top face.
class LandTile : public engine::Component {
public:
    // The edge length of the game's land tiles. The game's distances are measured against it: a
    // neighbour lies this far from a tile's centre, so a probe a little over half of it away lands on the
    // neighbour.
    static constexpr float STANDARD_SIZE = 10.0f;

    const std::string& GetId() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    float GetSize() const { return size_; }
    void SetSize(float size) { size_ = size; }

    // The neighbouring tile's object, or nullptr at the edge of the map (or once it is gone).
    engine::SceneObject* GetNeighbour(TileDirection direction) const;
    void SetNeighbour(TileDirection direction, engine::SceneObject* neighbour);
    int NeighbourCount() const;

private:
    std::string id_;
    float size_ = STANDARD_SIZE;
    std::array<engine::Handle<engine::SceneObject>, 4> neighbours_{};
};

}  // namespace crownfield
