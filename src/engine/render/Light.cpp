/*
 * Keeps each light in the component registry between OnEnable and OnDisable, so Main finds only
 * enabled ones and returns the first the registry lists for that world.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ComponentRegistry.h"

namespace engine::render {

Light* Light::Main(const World& world) {
    std::vector<Light*> lights = ComponentRegistry<Light>::InWorld(world);
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    ComponentRegistry<Light>::Add(*this);
}

void Light::OnDisable() {
    ComponentRegistry<Light>::Remove(*this);
}

Vector3 Light::GetDirection() const {
    return GetTransform().Forward().Normalized();
}

}  // namespace engine::render
