#pragma once

#include "engine/core/Component.h"

namespace engine::render {

// A one-off effect (a hit, an upgrade): each copy made of its template plays the particle burst on its
// object once and removes itself when the particles are gone.
class BurstEffect : public Component {
public:
    // Seconds the copy lives: the burst's longest particle life. Counted on the frame clock the particles
    // run on, so a raised game speed never cuts the burst short.
    float lifetime = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace engine::render
