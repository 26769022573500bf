#pragma once

#include <vector>

#include "resources/nodes/ResourceVisualController.h"

namespace crownfield {

// The looks of a wood pile: it stands firm when hit, and its logs (on the layer "Fragment") roll off from
// the top down, fall, shrink and go; an emptied pile grows back as a whole.
class WoodResourceController : public ResourceVisualController {
public:
    WoodResourceController() : ResourceVisualController({.piecesFall = true, .highestFirst = true}) {}

    std::vector<engine::SceneObject*> Rocks() const { return Pieces(); }
    int32_t RocksPerHit() const { return PiecesPerHit(); }
    void InitRocksAnimation() { PreparePieces(); }
};

}  // namespace crownfield
