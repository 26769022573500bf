#pragma once

#include "construction/BuildCompleteAnimation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"

namespace crownfield {

// A wonder's burst of effects: `count` copies of the effect template (a fractional count gives one more
// than its whole part; 0 gives none), one every `delay` seconds, each at a moment drawn within
// `randomizeDelay` of its turn (never before the start) and at a point drawn inside a sphere of `radius`
// around the target. Draws come from the scene's generator, so a seeded run repeats them.
class WonderBuildCompleteAnimation : public BuildCompleteAnimation {
public:
    engine::SceneObject* Target() const { return target_.Get(); }
    void SetTarget(engine::SceneObject* centre) { target_ = centre; }
    // An inactive object; its copies are activated.
    engine::SceneObject* Effect() const { return effect_.Get(); }
    void SetEffect(engine::SceneObject* effect) { effect_ = effect; }

    // How many effects one play makes.
    int EffectCount() const;

    void Play() override;

    float radius = 3.0f;
    float count = 10.0f;
    float delay = 0.1f;
    float randomizeDelay = 0.05f;

private:
    engine::Random& SceneRandom();
    void SpawnEffect(const engine::Vector3& offset) const;

    engine::Handle<engine::SceneObject> target_;
    engine::Handle<engine::SceneObject> effect_;
    engine::Random ownRandom_;
};

}  // namespace crownfield
