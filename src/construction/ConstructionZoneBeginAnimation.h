#pragma once

#include <vector>

#include "construction/ControllerAnimation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// The first piece of a construction: the dirt heaps on the site are scaled away, all together, over
// SECONDS of game time. Without any heap left there is nothing to play.
class ConstructionZoneBeginAnimation : public ControllerAnimation {
public:
    static constexpr float SECONDS = 0.3f;

    void AddDirt(engine::SceneObject* heap) { dirt_.emplace_back(heap); }
    const std::vector<engine::Handle<engine::SceneObject>>& Dirt() const { return dirt_; }

    bool Animate(BuildAnimator& build, BuildAnimation::DoneCallback done) override;
    void Complete(BuildAnimator& build) override;

private:
    std::vector<engine::Handle<engine::SceneObject>> dirt_;
};

}  // namespace crownfield
