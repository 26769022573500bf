/*
 * Copies a world's camera and light into a RenderFrame, then lets each active render component
 * append its own drawing. The camera goes first because components read what it leaves in the
 * frame: WorldLabel, for one, spans its glyph quads along cameraRight and cameraUp. Blended meshes
 * are sorted last, once everything has been gathered.
 */
#include "engine/render/RenderFrameBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponent.h"

namespace engine::render {

namespace {

void TakeCamera(RenderFrame& frame, Camera& camera) {
    // Told first, so that the matrices read below belong to a camera that knows this target's
    // size.
    camera.SetScreenSize(frame.width, frame.height);
    frame.hasCamera = true;
    frame.clearColor = camera.GetClearColor();
    frame.view = camera.GetViewMatrix();
    frame.projection = camera.GetProjectionMatrix();
    frame.viewProjection = frame.projection * frame.view;
    frame.cameraPosition = camera.GetViewPosition();
    Quaternion rotation = camera.GetViewRotation();
    frame.cameraRight = rotation * Vector3::Right();
    frame.cameraUp = rotation * Vector3::Up();
    frame.cameraForward = rotation * Vector3::Forward();
}

void TakeLight(RenderFrame& frame, const Light& light) {
    frame.lightDirection = light.GetDirection();
    // Intensity is folded into the colour, since the frame has no field for it; the ambient colour
    // is taken unscaled.
    frame.lightColor = light.GetColor() * light.GetIntensity();
    frame.ambientColor = light.GetAmbientColor();
}

}  // namespace

RenderFrame BuildRenderFrame(World& world, const RenderTarget& target, TextureStore* textures) {
    Camera* camera = Camera::Main(world);
    if (camera == nullptr) {
        RenderFrame frame;
        frame.width = target.width;
        frame.height = target.height;
        frame.textures = textures;
        return frame;
    }
    return BuildRenderFrame(world, *camera, target, textures);
}

RenderFrame BuildRenderFrame(World& world, Camera& camera, const RenderTarget& target,
                             TextureStore* textures) {
    RenderFrame frame;
    frame.width = target.width;
    frame.height = target.height;
    frame.textures = textures;
    // An empty target returns before the camera is touched, so hasCamera stays false and nothing
    // is gathered.
    if (target.width <= 0 || target.height <= 0)
        return frame;
    TakeCamera(frame, camera);
    if (const Light* light = Light::Main(world))
        TakeLight(frame, *light);
    for (const RenderComponent* component : world.FindObjectsOfType<RenderComponent>())
        if (component->IsActiveAndEnabled())
            component->Gather(frame);
    frame.SortTransparent();
    return frame;
}

}  // namespace engine::render
