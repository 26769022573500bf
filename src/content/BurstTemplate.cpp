/*
 * Builds the object that later copies of a particle effect are made from.
 */
#include "content/BurstTemplate.h"

#include "engine/render/BurstEffect.h"

namespace crownfield {

engine::SceneObject& AddBurstTemplate(engine::SceneObject& parent, const std::string& name,
                                      const engine::render::ParticleBurst::Settings& burst,
                                      LevelBuildContext& context) {
    engine::SceneObject& effect = context.CreateChild(name, parent);
    effect.AddComponent<engine::render::ParticleBurst>(burst);
    // The copy's lifetime follows the longest particle's, so a change to the burst settings
    // carries over without a second number to keep in step.
    effect.AddComponent<engine::render::BurstEffect>().lifetime = burst.maxLifetime;
    effect.SetActive(false);
    return effect;
}

}  // namespace crownfield
