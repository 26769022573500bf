#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `constantScaleFactor` screen pixels
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

// The root of an interface drawn over the 3D picture. Its rectangle covers the whole screen; the
// elements below it are laid out in canvas units, which the scale factor turns into screen pixels.
// Root canvases are drawn in ascending sort order (ties in hierarchy order), so a higher order is on
// top. A canvas whose parent is an interface element (has a RectTransform) is not a root: it is drawn
// as part of its parent's tree.
class Canvas : public Component {
public:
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

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // Canvas units covered by the screen.
    Vector2 CanvasSize() const;

    bool IsRootCanvas() const;
    // The outermost canvas at or above this one.
    Canvas& GetRootCanvas();

private:
    int sortOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace engine::ui
