/*
 * Turns anchors, pivot, size delta and anchored position into rectangles, and maps points between
 * an element's local space and the screen. Nothing computed is stored: sizes and matrices are
 * worked out on request by recursing up the parent chain, so a change to a parent shows in the
 * next query on its descendants. The recursion ends at the top of the tree, where a canvas
 * supplies the screen size or the world placement. Only the lookup of the parent's rectangle is
 * remembered between calls.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::StretchToParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {};
    anchoredPosition_ = {};
}

// Inverts the size formula of GetRect. For a wanted size of 50 in a parent 200 wide with anchors
// at 0.25 and 0.75, the anchors span 100, so the delta becomes -50. The result holds for the
// parent's present size; with anchors apart, the element resizes when the parent does.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    RectTransform* parent = GetParentRect();
    Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2{};
    AlongRef(sizeDelta_, axis) =
        size - Along(parentSize, axis) * (Along(anchorMax_, axis) - Along(anchorMin_, axis));
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    RectAxis axis =
        (edge == RectEdge::Left || edge == RectEdge::Right) ? RectAxis::Horizontal : RectAxis::Vertical;
    bool fromFar = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromFar ? 1.0f : 0.0f;
    AlongRef(anchorMin_, axis) = anchor;
    AlongRef(anchorMax_, axis) = anchor;
    AlongRef(sizeDelta_, axis) = size;
    float pivot = Along(pivot_, axis);
    // The anchored position places the pivot, not the edge, so the part of the size between them
    // is added. From the right with inset 10, size 40 and pivot 0.25, it is -10 - 30 = -40, which
    // puts the right edge at -10. The pivot must be set before this call.
    AlongRef(anchoredPosition_, axis) = fromFar ? -inset - size * (1.0f - pivot) : inset + size * pivot;
}

// A canvas nested under another rectangle gets nullptr here and is laid out by its anchors like
// any element.
const Canvas* RectTransform::ScreenCanvasHere() const {
    const Canvas* canvas = GetParentRect() == nullptr ? GetObject().GetComponent<Canvas>() : nullptr;
    return canvas != nullptr && !canvas->IsWorldSpace() ? canvas : nullptr;
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    if (const Canvas* canvas = ScreenCanvasHere()) {
        size = canvas->CanvasSize();
    } else {
        RectTransform* parent = GetParentRect();
        Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2{};
        size = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    // The pivot is the origin, so a width of 180 with pivot 0.5 runs from -90 to 90.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2D RectTransform::ScaleAndRotation() const {
    const Transform& transform = GetObject().GetTransform();
    Vector3 scale = transform.GetLocalScale();
    // The angle about z is read from where the rotation sends the x axis.
    Vector3 xAxis = transform.GetLocalRotation() * Vector3{1.0f, 0.0f, 0.0f};
    float angle = std::atan2(xAxis.y, xAxis.x);
    Affine2D result = Affine2D::Scale({scale.x, scale.y});
    // The right-hand factor applies first, so an uneven scale acts along the element's own axes
    // before it is turned.
    return angle == 0.0f ? result : Affine2D::Rotation(angle) * result;
}

Affine2D RectTransform::LocalToParent() const {
    RectTransform* parent = GetParentRect();
    if (parent == nullptr) {
        if (const Canvas* canvas = GetObject().GetComponent<Canvas>()) {
            if (canvas->IsWorldSpace()) {
                const WorldCanvasPlacement& placement = canvas->GetWorldPlacement();
                const float scale = placement.pixelsPerCanvasUnit;
                return Affine2D::Translation(placement.anchor) * Affine2D::Scale({scale, scale}) *
                       ScaleAndRotation();
            }
            // The canvas rectangle must land exactly on the screen. With a 640 wide canvas, scale
            // 2 and pivot 0.5, the local left edge -320 scales to -640 and the shift of 640 brings
            // it to 0. The object's own scale and rotation are left out here.
            float scale = canvas->ScaleFactor();
            Vector2 screen = canvas->CanvasSize() * scale;
            return Affine2D::Translation({pivot_.x * screen.x, pivot_.y * screen.y}) *
                   Affine2D::Scale({scale, scale});
        }
    }
    // At the top without a canvas the parent rectangle is empty at the origin, so the anchored
    // position alone places the element.
    Rect parentRect = parent != nullptr ? parent->GetRect() : Rect{};
    Vector2 anchorMinPoint = parentRect.PointAt(anchorMin_);
    Vector2 anchorMaxPoint = parentRect.PointAt(anchorMax_);
    // The point between the anchors that matches the pivot. In a parent from -100 to 100 with
    // anchors 0 and 1, pivot 0.25 gives -50.
    Vector2 reference{anchorMinPoint.x + (anchorMaxPoint.x - anchorMinPoint.x) * pivot_.x,
                      anchorMinPoint.y + (anchorMaxPoint.y - anchorMinPoint.y) * pivot_.y};
    return Affine2D::Translation(reference + anchoredPosition_) * ScaleAndRotation();
}

Affine2D RectTransform::LocalToScreen() const {
    Affine2D local = LocalToParent();
    RectTransform* parent = GetParentRect();
    return parent != nullptr ? parent->LocalToScreen() * local : local;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect rect = GetRect();
    Affine2D toScreen = LocalToScreen();
    return {toScreen.Apply(rect.Min()), toScreen.Apply({rect.XMax(), rect.y}), toScreen.Apply(rect.Max()),
            toScreen.Apply({rect.x, rect.YMax()})};
}

// A rotated element gets a box larger than itself; a square of side 100 turned by 45 degrees
// reports about 141 each way.
Rect RectTransform::GetScreenRect() const {
    auto corners = GetWorldCorners();
    Vector2 min = corners[0], max = corners[0];
    for (const Vector2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::FromMinMax(min, max);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    Affine2D toScreen = LocalToScreen();
    if (!toScreen.IsInvertible())
        return std::nullopt;
    return toScreen.Inverse().Apply(screenPoint);
}

// Testing in local space keeps the answer exact for rotated elements, where the screen rectangle
// would include empty corners.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint);
    return local.has_value() && GetRect().Contains(*local);
}

RectTransform* RectTransform::GetParentRect() const {
    const SceneObject* parent = GetObject().GetParent();
    if (parent == nullptr)
        return nullptr;
    // The stored object pointer is only compared, never followed. When the handle no longer yields
    // a rectangle, the lookup below runs again.
    if (parent == cachedParentObject_) {
        if (RectTransform* cached = cachedParentRect_.Get())
            return cached;
    }
    RectTransform* rect = parent->GetComponent<RectTransform>();
    cachedParentObject_ = parent;
    cachedParentRect_ = rect;
    return rect;
}

// Walks all the way up and lets later finds replace earlier ones, so the outermost canvas wins. It
// also passes through objects without a rectangle, where GetParentRect would stop.
Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (SceneObject* object = &GetObject(); object != nullptr; object = object->GetParent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>())
            found = canvas;
    }
    return found;
}

}  // namespace engine::ui
