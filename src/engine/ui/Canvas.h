#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/WorldCanvasPlacement.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `constantScaleFactor` screen pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // covers the screen, over the 3D picture
    WorldSpace,          // stands at a point of the world, facing the camera (see below)
};

// The root of an interface. The elements below it are laid out in canvas units, which the canvas turns
// into screen pixels. A canvas whose parent is an interface element (has a RectTransform) is not a
// root: it is drawn as part of its parent's tree.
//
// Screen-space canvases (the default) cover the whole screen; the scale mode turns canvas units into
// pixels. They are drawn in ascending sort order (ties in hierarchy order), so a higher order is on top.
//
// A world-space canvas is a sign in the world: price displays, health bars, storage labels. Its root
// rectangle is its RectTransform's size in canvas units (anchors play no part), one canvas unit is
// `worldUnitsPerCanvasUnit` world units, and the root's pivot sits at the object's world position plus
// `worldOffset`. It always faces the camera. Every frame, before drawing, the interface projects it onto
// the screen (WorldCanvasPlacement) and draws it with the screen's interface, so images with fills,
// text, masks and opacity groups work as on the screen and text stays sharp at any distance. It is
// therefore drawn over the 3D scene, never hidden by what stands in front of it (as a label over a
// building should be readable), and under every screen-space canvas, world canvases farthest first;
// sort orders do not apply. It is hidden while its point is behind the camera, outside the clip
// planes, or when there is no camera. World canvases take no part in hit tests: a press over a price
// label must still reach the world controls such as the joystick, and nothing in the world is clicked.
class Canvas : public Component {
public:
    CanvasRenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    bool IsWorldSpace() const { return renderMode_ == CanvasRenderMode::WorldSpace; }

    // World-space canvases: world units per canvas unit, and where the pivot goes relative to the
    // object's world position, in world units (not turned with the object).
    float GetWorldUnitsPerCanvasUnit() const { return worldUnitsPerCanvasUnit_; }
    void SetWorldUnitsPerCanvasUnit(float units) { worldUnitsPerCanvasUnit_ = units; }
    const Vector3& GetWorldOffset() const { return worldOffset_; }
    void SetWorldOffset(const Vector3& offset) { worldOffset_ = offset; }
    Vector3 WorldAnchor() const;

    // Projects a world-space canvas for this frame with the main camera (may be null) and the screen's
    // size in pixels; the interface calls it before layout and drawing. Until then it is not visible.
    void PlaceInWorld(const render::Camera* camera, Vector2 screenSize);
    const WorldCanvasPlacement& GetWorldPlacement() const { return worldPlacement_; }

    int GetSortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    CanvasScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vector2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    // 0 matches the reference width, 1 the reference height, values between blend the two.
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    float GetConstantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor) { constantScaleFactor_ = factor; }

    // Screen pixels per canvas unit for the current screen size; for a world-space canvas, at its
    // distance in the last placement.
    float ScaleFactor() const;
    // Canvas units covered by the screen (screen-space canvases).
    Vector2 CanvasSize() const;

    bool IsRootCanvas() const;
    // The outermost canvas at or above this one.
    Canvas& GetRootCanvas();

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    float worldUnitsPerCanvasUnit_ = 0.01f;
    Vector3 worldOffset_;
    WorldCanvasPlacement worldPlacement_;
    int sortOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace engine::ui
