/*
 * Builds a level's camera in two phases. Read parses and checks the entry at once, then returns a
 * step that creates the object later from its own copy of the settings. Invalid values are
 * reported on the entry and reading carries on, so one pass can report several. A follow target is
 * only a reference at this point and is connected through the context's link callback.
 */
#include "game/CameraBuilder.h"

#include <optional>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/CameraRig.h"
#include "game/GameManagerBuilder.h"

namespace crownfield {

namespace {

// The initial values double as the defaults of optional entries, as ReadCamera passes them in as
// fallbacks.
struct CameraSettings {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float fieldOfView = 50.0f;
    float nearClip = 3.0f;
    float farClip = 5000.0f;
    std::optional<engine::Color> clearColor;
    bool main = true;
    std::optional<LevelReference> follow;
    float followSmoothTime = 0.2f;
};

engine::Quaternion ReadAim(LevelNode& entry, const engine::Vector3& position) {
    const engine::Vector3 target = entry.RequireVector3("lookAt");
    const engine::Vector3 forward = target - position;
    // The limit applies to the squared length, so points closer than 0.0001 units count as equal.
    // They give no usable direction to normalise, hence the identity rotation after the error.
    if (forward.SqrMagnitude() < 1e-8f) {
        entry.Error("lookAt", "must differ from position");
        return engine::Quaternion::Identity();
    }
    return engine::Quaternion::LookRotation(forward.Normalized());
}

CameraSettings ReadCamera(LevelNode& entry) {
    CameraSettings settings;
    settings.position = entry.RequireVector3("position");
    settings.rotation = ReadAim(entry, settings.position);
    settings.fieldOfView = entry.OptionalFloat("fieldOfView", settings.fieldOfView);
    if (settings.fieldOfView < 1.0f || settings.fieldOfView > 179.0f)
        entry.Error("fieldOfView", "must be between 1 and 179 degrees");
    settings.nearClip = ReadPositive(entry, "nearClip", settings.nearClip);
    settings.farClip = entry.OptionalFloat("farClip", settings.farClip);
    // Compares with the near clip read just above, so the order matters. Defaults are checked too:
    // a nearClip of 6000 with no farClip is reported, because 5000 is not greater.
    if (settings.farClip <= settings.nearClip)
        entry.Error("farClip", "must be greater than nearClip");
    // Left empty when absent, so the build step does not touch the camera component's own clear
    // colour.
    if (entry.Has("clearColor"))
        settings.clearColor = entry.RequireColor("clearColor");
    settings.main = entry.OptionalBool("main", true);
    settings.follow = entry.OptionalReference("follow", GameManagerBuilder::kHeroIdSpace);
    settings.followSmoothTime = entry.OptionalFloat("followSmoothTime", settings.followSmoothTime);
    if (settings.followSmoothTime < 0.0f)
        entry.Error("followSmoothTime", "must not be negative");
    return settings;
}

}  // namespace

BuildStep CameraBuilder::Read(LevelNode& entry) const {
    const CameraSettings settings = ReadCamera(entry);
    // Captures the settings by value because the step runs after Read has returned and its local
    // variable is gone.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject(settings.main ? "Main Camera" : "Camera");
        // Only a main camera gets the tag and the rig; any other is a plain camera, though it can
        // still follow a target.
        if (settings.main) {
            object.SetTag(engine::render::Camera::kMainCameraTag);
            // The level's camera shots (a kingdom's capture) and the impact shakes play through the rig.
            object.AddComponent<engine::render::CameraRig>();
        }
        object.GetTransform().SetLocalPosition(settings.position);
        object.GetTransform().SetLocalRotation(settings.rotation);
        auto& camera = object.AddComponent<engine::render::Camera>();
        camera.SetFieldOfView(settings.fieldOfView);
        camera.SetNearClip(settings.nearClip);
        camera.SetFarClip(settings.farClip);
        if (settings.clearColor)
            camera.SetClearColor(*settings.clearColor);
        if (settings.follow) {
            auto& follow = object.AddComponent<engine::render::CameraFollow>();
            follow.SetSmoothTime(settings.followSmoothTime);
            // The link callback may run after this step has ended, so it holds a handle and checks
            // it instead of keeping a reference to a component that may have been destroyed.
            const engine::Handle<engine::render::CameraFollow> handle(&follow);
            context.Link(*settings.follow,
                         [handle, position = settings.position](engine::SceneObject& target) {
                             if (!handle)
                                 return;
                             handle->SetTarget(&target);
                             // The offset preserves the framing written in the level: a camera at
                             // (0, 10, -10) linked to a target at (5, 0, 0) keeps an offset of
                             // (-5, 10, -10). It uses the target's position at the moment of
                             // linking.
                             handle->SetOffset(position - target.GetTransform().GetPosition());
                         });
        }
        return &object;
    };
}

}  // namespace crownfield
