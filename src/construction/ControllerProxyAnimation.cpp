/*
 * Forwards play and completion to the ControllerAnimation on the piece's own object, looked up
 * anew on each call so that no pointer is kept.
 */
#include "construction/ControllerProxyAnimation.h"

#include <utility>

#include "construction/BuildAnimator.h"
#include "construction/ControllerAnimation.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

bool ControllerProxyAnimation::Animate(BuildAnimator& build, DoneCallback done) {
    ControllerAnimation* animation = build.GetObject().GetComponent<ControllerAnimation>();
    // Without the component, && stops before `done` is moved, and false is returned with it
    // uncalled.
    return animation != nullptr && animation->Animate(build, std::move(done));
}

void ControllerProxyAnimation::Complete(BuildAnimator& build) {
    if (ControllerAnimation* animation = build.GetObject().GetComponent<ControllerAnimation>())
        animation->Complete(build);
}

}  // namespace crownfield
