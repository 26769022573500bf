#pragma once

#include "construction/BuildAnimation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// The standard piece: it drops from above into its place, squashed flat and wide as it lands, with a
// puff of smoke where it lands and a camera shake once it has settled, then recovers its own shape.
//
// The animation runs on a timeline of 2 units: the fall and squash over the first, the recovery over the
// second; the step counts as done at `exitTime` (the landing by default), so the next piece starts
// falling while this one recovers. The timeline is played at a rate that makes it last `duration`
// seconds of game time. A duration of 0 or less finishes at once: the built look, the smoke, the step
// done and the shake, all in the call.
class BuildScaleAnimation : public BuildAnimation {
public:
    // Keys of the piece's animation data: its built local scale and position, and the running timeline.
    static constexpr const char* SCALE_KEY = "scale";
    static constexpr const char* POSITION_KEY = "position";
    static constexpr const char* TIMELINE_KEY = "timeline";
    // How far above its place a piece starts, and the timeline's length in its own units.
    static constexpr float DROP_HEIGHT = 4.0f;
    static constexpr float TIMELINE_LENGTH = 2.0f;

    void Init(BuildAnimator& build) override;
    void Reset(BuildAnimator& build) override;
    bool Animate(BuildAnimator& build, DoneCallback done) override;
    void Complete(BuildAnimator& build) override;
    void Kill(BuildAnimator& build) override;

    // Seconds of game time the whole animation lasts.
    float duration = 1.0f;
    // Where on the 2-unit timeline the step counts as done.
    float exitTime = 1.0f;

    // A template (inactive) copied where the piece lands; none: no smoke.
    engine::SceneObject* SmokeParticles() const { return smokeParticles_.Get(); }
    void SetSmokeParticles(engine::SceneObject* smoke) { smokeParticles_ = smoke; }

private:
    void FinishAtOnce(BuildAnimator& build, const DoneCallback& done);

    engine::Handle<engine::SceneObject> smokeParticles_;
};

}  // namespace crownfield
