#pragma once

#include <string>

#include "content/LevelBuildContext.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleBurst.h"

namespace crownfield {

// A one-off particle effect (a hit, an upgrade, an unlock) kept as a switched-off template under
// `parent`. Each copy made of it and switched on plays `burst` once and removes itself when its longest
// particle is gone (engine::render::BurstEffect).
engine::SceneObject& AddBurstTemplate(engine::SceneObject& parent, const std::string& name,
                                      const engine::render::ParticleBurst::Settings& burst,
                                      LevelBuildContext& context);

}  // namespace crownfield
