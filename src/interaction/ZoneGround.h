#pragma once

#include "content/LevelBuildContext.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/physics/SphereVolume.h"
#include "interaction/TriggerShapeController.h"

namespace crownfield {

// The look of a round zone on the ground: a flat disc and, just above it, a rim that grows to its full
// size while the hero stands inside and shrinks back when it leaves. Every kind of zone draws its ground
// so; only the colours and heights differ.
struct ZoneGround {
    float radius = 10.0f;
    engine::Color color{0.93f, 0.83f, 0.52f, 1.0f};
    engine::Color rimColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Heights over the zone's origin: the rim lies above the disc, so neither flickers through the other.
    float groundLift = 0.1f;
    float rimLift = 0.2f;
    float rimWidth = 0.1f;    // share of the radius
    float rimShrunk = 0.85f;  // the rim's scale while the hero is away
    int segments = 40;

    // Adds the disc and the rim as children of `zone` and the rim's controller on `zone`. The controller
    // listens to `volume` (the zone's own sphere volume when none is given) and sizes it to `radius`.
    TriggerShapeController& AddTo(engine::SceneObject& zone, LevelBuildContext& context,
                                  engine::physics::SphereVolume* volume = nullptr) const;
};

}  // namespace crownfield
