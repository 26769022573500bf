#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "resources/nodes/ResourceVisualController.h"

namespace crownfield {

// The looks of a tree: it shakes at every hit, and its pieces (the crown's parts on the layer
// "Fragment") break off from the top down, fall, shrink and go; a felled tree grows back as a whole.
class TreeResourceController : public ResourceVisualController {
public:
    TreeResourceController() : ResourceVisualController({.piecesFall = true, .highestFirst = true}) {}

    std::vector<engine::SceneObject*> Fragments() const { return Pieces(); }
    int32_t FragmentsPerHit() const { return PiecesPerHit(); }
    void InitAnimation() { PreparePieces(); }

    // Degrees per axis.
    engine::Vector3 shakeStrength{10.0f, 0.0f, 10.0f};

protected:
    std::optional<engine::Vector3> ShakeStrength() const override { return shakeStrength; }
};

}  // namespace crownfield
