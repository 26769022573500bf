#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "resources/nodes/ResourceVisualController.h"

namespace crownfield {

// The looks of a crop field: it shakes at every hit, and its plants (on the layer "Fragment") are
// harvested in the order they stand in the field, each shrinking where it stands. When the field grows
// back, each plant of the new field grows in, 0 -> 1.3 -> 1, while the soil is there at once.
class FoodResourceController : public ResourceVisualController {
public:
    FoodResourceController()
        : ResourceVisualController({.piecesFall = false, .highestFirst = false, .growEachPiece = true}) {}

    std::vector<engine::SceneObject*> Fragments() const { return Pieces(); }
    int32_t FragmentsPerHit() const { return PiecesPerHit(); }
    void InitAnimation() { PreparePieces(); }

    // Degrees per axis.
    engine::Vector3 shakeStrength{10.0f, 0.0f, 10.0f};

protected:
    std::optional<engine::Vector3> ShakeStrength() const override { return shakeStrength; }
};

}  // namespace crownfield
