#pragma once

#include "engine/core/Component.h"

namespace crownfield {

// A one-off effect (a hit, an upgrade): each copy made of its template plays the particle burst on its
// object once and removes itself when the particles are gone.
class BurstEffect : public engine::Component {
public:
    // Game seconds the copy lives: the burst's longest particle life.
    float lifetime = 1.0f;

protected:
    void OnEnable() override;
};

}  // namespace crownfield
