/*
 * Schedules a burst of effect copies on one timeline and spawns each copy when its callback fires.
 * Play draws all the moments and offsets up front, while the target and the template are looked up
 * again at each spawn.
 */
#include "construction/WonderBuildCompleteAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Sequence.h"

namespace crownfield {

// Rounds up, so 2.1 gives 3; zero, negative and NaN counts fail the comparison and give 0.
int WonderBuildCompleteAnimation::EffectCount() const {
    return count > 0.0f ? static_cast<int>(std::ceil(count)) : 0;
}

void WonderBuildCompleteAnimation::Play() {
    const int effects = EffectCount();
    if (effects == 0 || target_.Get() == nullptr || effect_.Get() == nullptr)
        return;
    engine::Random& random = SceneRandom();
    engine::Sequence timeline = engine::Sequence::Create();
    float turn = 0.0f;
    for (int k = 0; k < effects; ++k) {
        // With the default values the first draw lies in -0.05 to 0.05, where a negative one
        // becomes 0, and the second in 0.05 to 0.15.
        const float at = std::max(random.Range(turn - randomizeDelay, turn + randomizeDelay), 0.0f);
        const engine::Vector3 offset = random.InsideUnitSphere() * radius;
        timeline.InsertCallback(at, [this, offset] { SpawnEffect(offset); });
        turn += delay;
    }
    // The callbacks capture `this`, so the timeline is tied to this component's lifetime.
    timeline.SetLink(GetLifetime());
}

void WonderBuildCompleteAnimation::SpawnEffect(const engine::Vector3& offset) const {
    const engine::SceneObject* effect = effect_.Get();
    const engine::SceneObject* centre = target_.Get();
    // Either object may have gone since Play checked them.
    if (effect == nullptr || centre == nullptr)
        return;
    engine::SceneObject& copy = GetWorld().Instantiate(*effect, centre->GetTransform().GetPosition() + offset,
                                                       engine::Quaternion::Identity());
    copy.SetActive(true);
}

engine::Random& WonderBuildCompleteAnimation::SceneRandom() {
    engine::Scene* scene = GetObject().GetScene();
    // An object outside a scene draws from its own generator.
    return scene != nullptr ? scene->GetRandom() : ownRandom_;
}

}  // namespace crownfield
