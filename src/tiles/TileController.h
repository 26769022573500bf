#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "tiles/Direction.h"
#include "tiles/UnlockableController.h"

namespace crownfield {

// A square of land of the map: an unlockable whose unlocked look is the tile's content (its ground, path,
// decorations and border), raised out of the ground when it unlocks in play. It knows its id, its edge
// length and its neighbour on each side. The object's position is the centre of the tile's top face.
class TileController : public UnlockableController {
public:
    // The edge length of the game's land tiles. The game's distances are measured against it: a
    // neighbour lies this far from a tile's centre, so a probe a little over half of it away lands on the
    // neighbour.
    static constexpr float STANDARD_SIZE = 10.0f;
    // The rise of the content when the tile unlocks in play: from this far below, scaled from 0, over
    // this many seconds of game time.
    static constexpr float RISE_DEPTH = 3.0f;
    static constexpr float RISE_SECONDS = 0.3f;

    const std::string& GetId() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    float GetSize() const { return size_; }
    void SetSize(float size) { size_ = size; }

    // The adjoining tile on each side, indexed by Direction; an empty slot is a side without a tile (the
    // edge of the map, water, or a tile that is gone).
    const std::array<engine::Handle<TileController>, 4>& Neighbors() const { return neighbors_; }
    TileController* Neighbor(Direction side) const { return neighbors_[IndexOf(side)].Get(); }
    void SetNeighbor(Direction side, TileController* neighbor) { neighbors_[IndexOf(side)] = neighbor; }

    // Unlocked, and its object active in the scene: land the hero may stand on.
    bool IsOpen() const;

    // The base looks; then, when unlocked, SetTileState.
    void UpdateState(bool instant) override;
    // `instant`: the content at full size at once. Otherwise the content rises: placed RISE_DEPTH below
    // its place at scale 0, it grows to 1 while it moves up (quadratic ease-out, both at once).
    void SetTileState(bool instant);

private:
    void StopRise();

    std::string id_;
    float size_ = STANDARD_SIZE;
    std::array<engine::Handle<TileController>, 4> neighbors_{};
    engine::TweenHandle riseScale_;
    engine::TweenHandle riseHeight_;
};

}  // namespace crownfield
