/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between the world and the screen. Enabled cameras enter a registry, from which the main
 * camera and the texture cameras are picked. Matrices and conversions share one view position,
 * shake included, and one half-angle tangent, so they agree with each other. Conversions that take
 * no screen size use the one last given to SetScreenSize.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ComponentRegistry.h"

namespace engine::render {

// Asked every frame (pointers, arrows over the world), so it walks the registry in place.
Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    ComponentRegistry<Camera>::ForEachInWorld(world, [&](Camera* camera) {
        // Once a tagged camera is found the later ones are ignored, so the first tagged one wins.
        if (tagged != nullptr || camera->targetTexture_ != 0)
            return;
        if (first == nullptr)
            first = camera;
        if (camera->GetObject().CompareTag(kMainCameraTag))
            tagged = camera;
    });
    return tagged != nullptr ? tagged : first;
}

std::vector<Camera*> Camera::TextureCameras(const World& world) {
    std::vector<Camera*> cameras = ComponentRegistry<Camera>::InWorld(world);
    std::erase_if(cameras, [](const Camera* camera) { return camera->targetTexture_ == 0; });
    return cameras;
}

void Camera::OnEnable() {
    ComponentRegistry<Camera>::Add(*this);
}

void Camera::OnDisable() {
    ComponentRegistry<Camera>::Remove(*this);
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, so GetAspect never divides by zero.
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

Vector3 Camera::GetViewPosition() const {
    return GetTransform().GetPosition() + shakeOffset_;
}

Quaternion Camera::GetViewRotation() const {
    return GetTransform().GetRotation();
}

Matrix4x4 Camera::GetViewMatrix() const {
    // Unit scale keeps the object's own scale out of the view.
    return Matrix4x4::TRS(GetViewPosition(), GetViewRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    const float verticalFov = std::atan(TanHalfVerticalFov(GetAspect())) * 360.0f / std::numbers::pi_v<float>;
    return Matrix4x4::Perspective(verticalFov, GetAspect(), nearClip_, farClip_);
}

float Camera::TanHalfVerticalFov(float aspect) const {
    const float tanHalf = std::tan(fieldOfView_ * std::numbers::pi_v<float> / 360.0f);
    // Dividing by a portrait aspect widens the vertical angle so that the set angle spans the
    // width: at 50 degrees and aspect 0.5, the tangent 0.466 becomes 0.933, about 86 degrees
    // vertically.
    return aspect > 0.0f && aspect < 1.0f ? tanHalf / aspect : tanHalf;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToScreenPoint(world, {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const {
    Vector3 local = GetViewRotation().Inverse() * (world - GetViewPosition());
    // Keeps the divisions below finite for a point level with the camera. The unchanged z is
    // returned, so a negative one tells the caller that the point is behind.
    float depth = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    float tanHalf = TanHalfVerticalFov(aspect);
    float ndcX = local.x / (depth * tanHalf * aspect);
    float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y, local.z};
}

float Camera::PixelsPerWorldUnit(float depth, Vector2 screenSize) const {
    if (depth <= 0.0f || screenSize.y <= 0.0f)
        return 0.0f;
    return screenSize.y / (2.0f * depth * TanHalfVerticalFov(screenSize.x / screenSize.y));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float ndcX = screen.x / pixelWidth_ * 2.0f - 1.0f;
    float ndcY = screen.y / pixelHeight_ * 2.0f - 1.0f;
    float tanHalf = TanHalfVerticalFov(GetAspect());
    Vector3 local{ndcX * screen.z * tanHalf * GetAspect(), ndcY * screen.z * tanHalf, screen.z};
    return GetViewPosition() + GetViewRotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip_});
    // A second point one unit deeper on the same pixel gives the ray its direction.
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip_ + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

std::optional<Vector3> Camera::ScreenPointToGround(Vector2 screen, float height) const {
    return IntersectGroundPlane(ScreenPointToRay(screen), height);
}

}  // namespace engine::render
