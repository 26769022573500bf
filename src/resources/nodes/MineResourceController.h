#pragma once

#include <vector>

#include "resources/nodes/ResourceVisualController.h"

namespace crownfield {

// The looks of an ore rock: it stands firm when hit, and its chunks (on the layer "Fragment") break off
// from the top down, fall, shrink and go; a spent rock grows back as a whole.
class MineResourceController : public ResourceVisualController {
public:
    MineResourceController() : ResourceVisualController({.piecesFall = true, .highestFirst = true}) {}

    std::vector<engine::SceneObject*> Rocks() const { return Pieces(); }
    int32_t RocksPerHit() const { return PiecesPerHit(); }
    void InitRocksAnimation() { PreparePieces(); }
};

}  // namespace crownfield
