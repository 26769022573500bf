/*
 * On enable, plays the object's particle burst, if it has one, and schedules the object's
 * destruction after `lifetime`.
 */
#include "player/BurstEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"

namespace crownfield {

void BurstEffect::OnEnable() {
    if (auto* burst = GetObject().GetComponent<engine::render::ParticleBurst>())
        burst->Play();
    GetWorld().Destroy(GetObject(), lifetime);
}

}  // namespace crownfield
