/*
 * Switches the blockers at a tile's border on or off, depending on whether unlocked land lies
 * beyond each side. UpdateColliders asks the tile's neighbour links, while ToggleCollider finds
 * the neighbour with a physics probe; both leave the blocker on when no neighbour turns up.
 */
#include "tiles/TileCollisionController.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "tiles/ShowWhen.h"

namespace crownfield {

engine::LayerMask TileCollisionController::LayerMask() const {
    if (layerMask_.bits != 0)
        return layerMask_;
    if (!tileLayer_)
        tileLayer_ = engine::LayerMask{engine::Layers::GetMask({"Tile"})};
    return *tileLayer_;
}

void TileCollisionController::UpdateColliders() {
    if (!GetObject().IsActiveInHierarchy())
        return;
    const TileController* tile = tile_.Get();
    for (Direction side : directions) {
        engine::physics::Collider* collider = colliders_[IndexOf(side)].Get();
        if (collider == nullptr)
            continue;
        // Without a tile of its own the border finds no neighbours, so it closes the sides it
        // handles.
        const TileController* neighbour = tile != nullptr ? tile->Neighbor(side) : nullptr;
        ShowWhen(&collider->GetObject(), neighbour == nullptr || !neighbour->Unlocked());
    }
}

TileController* TileCollisionController::ToggleCollider(engine::physics::Collider* collider,
                                                        engine::LayerMask mask, Direction side) {
    if (collider == nullptr)
        return nullptr;
    TileController* found = nullptr;
    if (const auto* physics = GetWorld().GetServices().Find<engine::physics::PhysicsWorld>()) {
        // With unit vectors the probe covers 5.11 to 5.29 from the centre, just past the edge at 5
        // of a standard tile.
        const engine::Vector3 centre =
            GetTransform().GetPosition() + directionVectors[IndexOf(side)] * OVERLAP_DISTANCE;
        const std::vector<engine::physics::Collider*> hits =
            physics->OverlapSphere(centre, OVERLAP_RADIUS, mask);
        // Only the first hit counts; its collider may sit on a child of the tile.
        if (!hits.empty())
            found = hits.front()->GetObject().GetComponentInParent<TileController>();
    }
    ShowWhen(&collider->GetObject(), found == nullptr || !found->Unlocked());
    return found;
}

}  // namespace crownfield
