/*
 * Fades the picture by animating the alpha of a canvas group that holds a coloured fill. FadeOut
 * and FadeIn both run through Fade, which has ShowOverlayAt fetch the overlay from GetCanvas and
 * set the starting opacity, then waits for a tween. The setters leave a live overlay untouched and
 * raise dirty_ instead, so a new colour or camera shows from the next GetCanvas on. covering_
 * links the routines to LateUpdate, which acts only while it is true.
 */
#include "game/CameraFade.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {

namespace {

constexpr engine::Vector3 kOverlayLocalPosition{0.0f, 0.0f, 1.0f};
constexpr engine::Vector2 kOverlaySize{10.0f, 10.0f};

// Both callbacks hold a handle instead of the group itself, since the overlay can be destroyed
// while the tween runs; a lost group then reads as 0 and takes no writes.
engine::TweenHandle FadeTween(engine::ui::CanvasGroup& group, float to, float duration) {
    engine::Handle<engine::ui::CanvasGroup> faded(&group);
    return engine::Tween::To([faded] { return faded ? faded->GetAlpha() : 0.0f; },
                             [faded](float alpha) {
                                 if (faded)
                                     faded->SetAlpha(alpha);
                             },
                             to, duration)
        .SetLink(group.GetLifetime());
}

}  // namespace

void CameraFade::SetFadeColor(const engine::Color& color) {
    if (color == fadeColor_)
        return;
    fadeColor_ = color;
    SetDirty();
}

void CameraFade::SetFadeDuration(float seconds) {
    if (seconds == fadeDuration_)
        return;
    fadeDuration_ = seconds;
    SetDirty();
}

engine::SceneObject* CameraFade::CameraTransform() {
    if (!cameraTransform_) {
        // Stored directly and not through SetCameraTransform, which would raise dirty_ and make
        // the next GetCanvas replace the overlay just built under this camera.
        if (engine::render::Camera* main = engine::render::Camera::Main(GetWorld()))
            cameraTransform_ = &main->GetObject();
    }
    return cameraTransform_.Get();
}

void CameraFade::SetCameraTransform(engine::SceneObject* camera) {
    if (camera == cameraTransform_.Get())
        return;
    cameraTransform_ = camera;
    SetDirty();
}

engine::SceneObject* CameraFade::GetCanvas() {
    // The handle is reset by hand so that the check below finds no overlay and builds the
    // replacement within the same call.
    if (canvasObject_ && dirty_) {
        GetWorld().Destroy(*canvasObject_);
        canvasObject_.Reset();
    }
    // An overlay destroyed with its camera counts as missing.
    if (!canvasObject_)
        BuildOverlay();
    return canvasObject_.Get();
}

engine::SceneObject& CameraFade::BuildOverlay() {
    dirty_ = false;
    engine::World& world = GetWorld();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "Camera Fade", SORTING_ORDER);
    engine::SceneObject& overlay = canvas.GetObject();
    // Inactive until ShowOverlayAt activates it, so calling GetCanvas alone puts nothing on the
    // screen.
    overlay.SetActive(false);
    overlay.GetTransform().SetLocalPosition(kOverlayLocalPosition);
    overlay.GetComponent<engine::ui::RectTransform>()->SetSizeDelta(kOverlaySize);

    engine::SceneObject& fill = engine::ui::CreateUiObject(world, "Fade Colour", &overlay);
    fill.GetComponent<engine::ui::RectTransform>()->StretchToParent();
    auto& image = fill.AddComponent<engine::ui::Image>();
    image.SetColor(fadeColor_);
    image.SetRaycastTarget(false);
    auto& group = overlay.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);

    // Without any camera the overlay hangs under this object, which survives scene loads.
    engine::SceneObject* camera = CameraTransform();
    overlay.SetParent(camera != nullptr ? camera : &GetObject(), false);

    canvasObject_ = &overlay;
    canvas_ = &canvas;
    image_ = &image;
    canvasGroup_ = &group;
    return overlay;
}

engine::ui::CanvasGroup* CameraFade::ShowOverlayAt(float opacity) {
    engine::SceneObject* overlay = GetCanvas();
    overlay->SetActive(true);
    engine::ui::CanvasGroup* group = canvasGroup_.Get();
    if (group != nullptr)
        group->SetAlpha(opacity);
    return group;
}

float CameraFade::Opacity() const {
    const engine::ui::CanvasGroup* group = canvasGroup_.Get();
    return group != nullptr ? group->GetAlpha() : 0.0f;
}

engine::Routine CameraFade::FadeOut(float duration) {
    // Stays false until the tween has ended, so LateUpdate cannot put up a full cover halfway
    // through the fade.
    covering_ = false;
    engine::Handle<CameraFade> self(this);
    co_await Fade(0.0f, 1.0f, duration);
    if (self)
        covering_ = true;
}

engine::Routine CameraFade::FadeIn(float duration) {
    covering_ = false;
    // The component may be destroyed during the wait, so its members are touched afterwards only
    // if the handle still finds it.
    engine::Handle<CameraFade> self(this);
    co_await Fade(1.0f, 0.0f, duration);
    if (!self)
        co_return;
    if (engine::SceneObject* overlay = canvasObject_.Get())
        overlay->SetActive(false);
}

engine::Routine CameraFade::Fade(float from, float to, float duration) {
    engine::ui::CanvasGroup* group = ShowOverlayAt(from);
    if (group == nullptr)
        co_return;
    // The tween is made in a statement of its own: temporaries with captures inside a co_await expression
    // are not reliably destroyed once by this compiler.
    const engine::TweenHandle tween = FadeTween(*group, to, duration < 0.0f ? fadeDuration_ : duration);
    co_await tween;
}

void CameraFade::LateUpdate() {
    // A dirty overlay that still exists is left alone here and replaced by the next GetCanvas.
    if (covering_ && !canvasObject_)
        ShowOverlayAt(1.0f);
}

}  // namespace crownfield
