#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {
class World;
}

namespace engine::render {

// A perspective camera looking along its object's forward (+z). Screen points are pixels with the
// origin at the bottom left; a screen point's z is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* Main(const World& world);
    // The active and enabled cameras that draw into a texture, in enable order.
    static std::vector<Camera*> TextureCameras(const World& world);

    // Degrees across the shorter side of the picture: vertical on a landscape screen, horizontal on a
    // portrait one, so turning a phone upright keeps what the camera frames across its narrow side
    // instead of squeezing the sides out of view.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float GetNearClip() const { return nearClip_; }
    void SetNearClip(float distance) { nearClip_ = distance; }
    float GetFarClip() const { return farClip_; }
    void SetFarClip(float distance) { farClip_ = distance; }
    const Color& GetClearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }

    // A camera with a target texture (TextureStore::CreateRenderTarget) draws into it, at the texture's
    // size, and never counts as the main camera; 0 (the default) draws on the screen.
    TextureId GetTargetTexture() const { return targetTexture_; }
    void SetTargetTexture(TextureId texture) { targetTexture_ = texture; }

    // The picture's size in pixels; the renderer sets it every frame from its target.
    void SetScreenSize(int width, int height);
    int GetPixelWidth() const { return pixelWidth_; }
    int GetPixelHeight() const { return pixelHeight_; }
    float GetAspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    // A view-only displacement (camera shake) on top of the transform; the transform stays as it was.
    void SetShakeOffset(const Vector3& offset) { shakeOffset_ = offset; }
    const Vector3& GetShakeOffset() const { return shakeOffset_; }

    // Where the camera sees from: its transform plus the shake.
    Vector3 GetViewPosition() const;
    Quaternion GetViewRotation() const;

    Matrix4x4 GetViewMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The same for a picture of `screenSize` pixels: the interface projects with its own screen size,
    // which the renderer hands the camera only when it draws, after the interface.
    Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;
    // Screen pixels one world unit spans on a plane facing the camera `depth` in front of it, on a
    // screen of `screenSize` pixels.
    float PixelsPerWorldUnit(float depth, Vector2 screenSize) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Where the screen point's ray meets the ground plane y = `height`.
    std::optional<Vector3> ScreenPointToGround(Vector2 screen, float height = 0.0f) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Of the vertical field of view on a picture of `aspect` (width / height).
    float TanHalfVerticalFov(float aspect) const;

    float fieldOfView_ = 50.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 500.0f;
    Color clearColor_{0.45f, 0.62f, 0.80f, 1.0f};
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    Vector3 shakeOffset_;
    TextureId targetTexture_ = 0;
};

}  // namespace engine::render
