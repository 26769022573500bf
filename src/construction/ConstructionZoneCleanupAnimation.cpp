#include "construction/ConstructionZoneCleanupAnimation.h"

#include <utility>

#include "engine/math/Vector3.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

bool ConstructionZoneCleanupAnimation::Animate(BuildAnimator& /*build*/, BuildAnimation::DoneCallback done) {
    engine::SceneObject* site = constructionZone_.Get();
    if (site == nullptr)
        return false;
    // The tween dies with the site; the done callback is safe to call once the piece is gone.
    const engine::Handle<engine::SceneObject> handle(site);
    engine::ScaleY(site->GetTransform(), 0.0f, SECONDS).OnComplete([handle, done = std::move(done)] {
        if (engine::SceneObject* flattened = handle.Get())
            flattened->SetActive(false);
        if (done)
            done();
    });
    return true;
}

void ConstructionZoneCleanupAnimation::Complete(BuildAnimator& /*build*/) {
    if (engine::SceneObject* site = constructionZone_.Get()) {
        site->GetTransform().SetLocalScale(engine::Vector3::Zero());
        site->SetActive(false);
    }
}

}  // namespace crownfield
