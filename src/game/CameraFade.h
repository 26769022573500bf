#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Singleton.h"

namespace crownfield {

// The full-screen fade to and from a colour that the loading sequence and the hero's respawn wait on.
// Its overlay (a canvas drawn above everything else) is built on the first fade, attached to a camera,
// and kept until a setting changes.
//
// Once a fade-out has covered the picture it stays covered until the next fade-in starts: when the
// overlay goes away with its camera (the loading scene unloading), it is rebuilt, covering, under the
// main camera before the frame is drawn.
class CameraFade : public Singleton<CameraFade> {
public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float DEFAULT_FADE_DURATION = 0.3f;

    const engine::Color& FadeColor() const { return fadeColor_; }
    void SetFadeColor(const engine::Color& color);
    float FadeDuration() const { return fadeDuration_; }
    void SetFadeDuration(float seconds);
    // The camera the overlay is attached to; when none is set the main camera is taken and kept.
    engine::SceneObject* CameraTransform();
    void SetCameraTransform(engine::SceneObject* camera);
    void SetDirty() { dirty_ = true; }

    // The overlay object, built when missing or when a setting changed since it was built.
    engine::SceneObject* GetCanvas();
    // The overlay as it is, without building one.
    engine::SceneObject* Overlay() const { return canvasObject_.Get(); }
    // Fades to the colour; a negative duration means FadeDuration(). The picture stays covered after.
    engine::Routine FadeOut(float duration);
    // Fades from the colour and then deactivates the overlay.
    engine::Routine FadeIn(float duration);

    bool IsCovering() const { return covering_; }
    // The overlay's opacity; 0 without an overlay.
    float Opacity() const;

protected:
    void LateUpdate() override;

private:
    engine::SceneObject& BuildOverlay();
    engine::ui::CanvasGroup* ShowOverlayAt(float opacity);
    engine::Routine Fade(float from, float to, float duration);

    engine::Color fadeColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float fadeDuration_ = DEFAULT_FADE_DURATION;
    engine::Handle<engine::SceneObject> canvasObject_;
    engine::Handle<engine::ui::Canvas> canvas_;
    engine::Handle<engine::ui::Image> image_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
    engine::Handle<engine::SceneObject> cameraTransform_;
    bool dirty_ = false;
    bool covering_ = false;
};

}  // namespace crownfield
