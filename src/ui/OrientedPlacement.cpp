/*
 * Copies one axis of the box that fits the screen's orientation onto the element's rect, so a
 * horizontal and a vertical pass together place it whole.
 */
#include "ui/OrientedPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace crownfield {

void OrientedPlacement::Place(engine::ui::RectAxis axis) {
    engine::ui::RectTransform* rect = GetObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    // The screen, not the parent, decides: it is the same in both passes of a frame.
    const engine::Vector2 screen = canvas->GetRootCanvas().CanvasSize();
    const InterfaceParts::Box& box = screen.y > screen.x ? portrait_ : landscape_;
    // Only the component along the axis is replaced below, so the horizontal pass keeps y as it
    // was and the vertical pass keeps x.
    engine::Vector2 anchorMin = rect->GetAnchorMin();
    engine::Vector2 anchorMax = rect->GetAnchorMax();
    engine::Vector2 pivot = rect->GetPivot();
    engine::Vector2 size = rect->GetSizeDelta();
    engine::Vector2 position = rect->GetAnchoredPosition();
    // Both anchors take the same point, so nothing stretches with the parent and the size delta is
    // the real size: a box 200 wide gives a rect 200 wide.
    engine::ui::AlongRef(anchorMin, axis) = engine::ui::Along(box.anchor, axis);
    engine::ui::AlongRef(anchorMax, axis) = engine::ui::Along(box.anchor, axis);
    engine::ui::AlongRef(pivot, axis) = engine::ui::Along(box.anchor, axis);
    engine::ui::AlongRef(size, axis) = engine::ui::Along(box.size, axis);
    engine::ui::AlongRef(position, axis) = engine::ui::Along(box.position, axis);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

}  // namespace crownfield
