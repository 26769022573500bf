#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The x or y of a vector, chosen by axis.
inline float Along(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}
inline float& AlongRef(Vector2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}
enum class RectEdge { Left, Right, Bottom, Top };

// The rectangle of an interface element, placed inside its parent's rectangle.
//
// The anchors are two points in the parent's rectangle (0,0 its bottom left, 1,1 its top right); the
// element's size is the anchors' span plus `sizeDelta`. The pivot is the element's own reference point
// (0..1 within its rectangle); `anchoredPosition` is where the pivot sits relative to the anchors'
// point for that pivot. Units are canvas units; the root canvas turns them into screen pixels.
//
// The object's Transform adds a local scale (x, y) and a rotation about z, both around the pivot,
// which is what punch and pop tweens animate. The Transform's position is not used, except on the root
// of a world-space canvas, where it is the point in the world the canvas stands at (see Canvas).
class RectTransform : public Component {
public:
    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 GetAnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }

    // Anchors at both parent corners and no size delta: the element covers its parent.
    void StretchToParent();
    // Keeps the anchors and pivot and sets the size along one axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the element to one parent edge along that edge's axis, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in local space, whose origin is the pivot.
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }

    // Local space to the parent's local space, and to screen pixels.
    Affine2D LocalToParent() const;
    Affine2D LocalToScreen() const;

    // Screen-pixel corners, counter-clockwise from the bottom left (before any rotation).
    std::array<Vector2, 4> GetWorldCorners() const;
    // The smallest screen rectangle holding the corners.
    Rect GetScreenRect() const;

    // nullopt when the element is squashed to nothing (scale 0) and no point maps back.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const { return LocalToScreen().Apply(localPoint); }
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rectangle of the parent object, or nullptr at the top of an interface tree.
    RectTransform* GetParentRect() const;
    // The root canvas this element is drawn by, or nullptr outside every canvas.
    Canvas* GetCanvas() const;

private:
    // The canvas on this object when it is a screen-space canvas at the top of an interface tree: it
    // covers the screen whatever its own size says.
    const Canvas* ScreenCanvasHere() const;
    Affine2D ScaleAndRotation() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{};
    // Rectangles are computed up the parent chain many times a frame; remembering the parent's
    // rectangle saves looking it up among the parent's components each time.
    mutable const SceneObject* cachedParentObject_ = nullptr;
    mutable Handle<RectTransform> cachedParentRect_;
};

}  // namespace engine::ui
