/*
 * Shrinks the dirt heaps to nothing, either over time in Animate or at once in Complete. Heaps are
 * held by handle, and those already gone are skipped.
 */
#include "construction/ConstructionZoneBeginAnimation.h"

#include <utility>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

bool ConstructionZoneBeginAnimation::Animate(BuildAnimator& /*build*/, BuildAnimation::DoneCallback done) {
    engine::Sequence timeline = engine::Sequence::Create();
    bool any = false;
    for (const engine::Handle<engine::SceneObject>& heap : dirt_) {
        if (engine::SceneObject* object = heap.Get()) {
            // Inserting at time 0 makes the heaps shrink together instead of in turn.
            timeline.Insert(0.0f, engine::Scale(object->GetTransform(), 0.0f, SECONDS));
            any = true;
        }
    }
    // The empty timeline is dropped, and false tells the caller that done will not be called.
    if (!any) {
        timeline.Kill();
        return false;
    }
    timeline.OnComplete(std::move(done)).SetLink(GetLifetime());
    return true;
}

void ConstructionZoneBeginAnimation::Complete(BuildAnimator& /*build*/) {
    for (const engine::Handle<engine::SceneObject>& heap : dirt_) {
        if (engine::SceneObject* object = heap.Get())
            object->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
}

}  // namespace crownfield
