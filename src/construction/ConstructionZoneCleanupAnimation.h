#pragma once

#include "construction/ControllerAnimation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// The last piece of a construction: the site (its trodden ground, fence and stacks) is flattened along
// its height over SECONDS of game time and then taken away (deactivated); completed at once it is
// flattened and taken away in the call. Without a site there is nothing to play.
class ConstructionZoneCleanupAnimation : public ControllerAnimation {
public:
    static constexpr float SECONDS = 0.3f;

    engine::SceneObject* ConstructionZone() const { return constructionZone_.Get(); }
    void SetConstructionZone(engine::SceneObject* site) { constructionZone_ = site; }

    bool Animate(BuildAnimator& build, BuildAnimation::DoneCallback done) override;
    void Complete(BuildAnimator& build) override;

private:
    engine::Handle<engine::SceneObject> constructionZone_;
};

}  // namespace crownfield
