#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "tiles/Direction.h"
#include "tiles/TileController.h"

namespace crownfield {

// The border of a land tile: a blocker on each side that keeps the hero on open land, active while the
// tile on that side is missing or locked. It belongs to the tile's unlocked content, so the border of a
// locked tile is inactive and blocks nothing. Evaluated every frame from the tile's neighbour links, so a
// neighbour's unlock opens the side in the frame after it.
class TileCollisionController : public engine::Component {
public:
    // Where and how large the probe for a neighbour is: a little past the tile's edge, on land tiles
    // STANDARD_SIZE across.
    static constexpr float OVERLAP_DISTANCE = 5.2f;
    static constexpr float OVERLAP_RADIUS = 0.09f;

    TileController* Tile() const { return tile_.Get(); }
    void SetTile(TileController* tile) { tile_ = tile; }
    engine::physics::Collider* Collider(Direction side) const { return colliders_[IndexOf(side)].Get(); }
    // nullptr: no blocker on that side.
    void SetCollider(Direction side, engine::physics::Collider* collider) {
        colliders_[IndexOf(side)] = collider;
    }

    // The layers probed: the configured mask, or the layer named "Tile" when none is configured (looked
    // up once and kept).
    engine::LayerMask LayerMask() const;
    void SetLayerMask(engine::LayerMask mask) { layerMask_ = mask; }

    // The per-frame update: each side's blocker active exactly while the tile's neighbour there is
    // missing or locked. Nothing while the border is not active in the scene.
    void UpdateColliders();

    // Probes for the tile beside the border on `side` (an overlap query against `mask` at
    // OVERLAP_DISTANCE), makes `collider` active exactly when there is none or it is locked, and returns
    // the tile found. Nothing, and no change, without a collider. For borders without neighbour links.
    TileController* ToggleCollider(engine::physics::Collider* collider, engine::LayerMask mask,
                                   Direction side);

    // Per-instance settings: the probe direction of each side and the sides handled, in order.
    std::array<engine::Vector3, 4> directionVectors{UnitVector(Direction::N), UnitVector(Direction::E),
                                                    UnitVector(Direction::S), UnitVector(Direction::W)};
    std::array<Direction, 4> directions = kDirections;

protected:
    // Also before the first frame, so the first physics steps already see the right sides open.
    void Start() override { UpdateColliders(); }
    void Update() override { UpdateColliders(); }

private:
    engine::Handle<TileController> tile_;
    std::array<engine::Handle<engine::physics::Collider>, 4> colliders_{};
    engine::LayerMask layerMask_ = engine::LayerMask::Nothing();
    mutable std::optional<engine::LayerMask> tileLayer_;
};

}  // namespace crownfield
