/*
 * Enabling restarts the age and plays the object's burst; updates then add frame time until
 * lifetime is reached, when the whole object is destroyed.
 */
#include "engine/render/BurstEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"
#include "engine/time/Time.h"

namespace engine::render {

void BurstEffect::OnEnable() {
    age_ = 0.0f;
    if (auto* burst = GetObject().GetComponent<ParticleBurst>())
        burst->Play();
}

void BurstEffect::Update() {
    age_ += Time::DeltaTime();
    if (age_ >= lifetime)
        GetWorld().Destroy(GetObject());
}

}  // namespace engine::render
