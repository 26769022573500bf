/*
 * Turns a level entry into a light in two phases: Read takes and checks the values, and the step
 * it returns creates the object when called, working from its own copy of the settings.
 */
#include "game/DirectionalLightBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"

namespace crownfield {

namespace {

struct LightSettings {
    engine::Vector3 rotation{50.0f, -30.0f, 0.0f};
    engine::Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    engine::Color ambient{0.42f, 0.45f, 0.5f, 1.0f};
};

}  // namespace

BuildStep DirectionalLightBuilder::Read(LevelNode& entry) const {
    LightSettings settings;
    // Each optional read gets the field's current value as its fallback, so the defaults are kept
    // in LightSettings alone.
    settings.rotation = entry.OptionalVector3("rotation", settings.rotation);
    settings.color = entry.OptionalColor("color", settings.color);
    settings.intensity = entry.OptionalFloat("intensity", settings.intensity);
    // Zero passes, while a value such as -0.5 is reported against the intensity key.
    if (settings.intensity < 0.0f)
        entry.Error("intensity", "must not be negative");
    settings.ambient = entry.OptionalColor("ambientColor", settings.ambient);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Directional Light");
        object.GetTransform().SetLocalRotation(engine::Quaternion::Euler(settings.rotation));
        auto& light = object.AddComponent<engine::render::Light>();
        light.SetColor(settings.color);
        light.SetIntensity(settings.intensity);
        light.SetAmbientColor(settings.ambient);
        return &object;
    };
}

}  // namespace crownfield
