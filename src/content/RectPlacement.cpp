/*
 * Reads an interface element's layout from a level entry and copies it onto a rect transform, with
 * unset fields keeping the struct's defaults.
 */
#include "content/RectPlacement.h"

namespace crownfield {

RectPlacement RectPlacement::Read(LevelNode& entry) {
    RectPlacement placement;
    // Read first because it is the fallback for the next three fields: "anchor" [1, 1] alone sets
    // both anchors and the pivot to (1, 1).
    const engine::Vector2 anchor = entry.OptionalVector2("anchor", placement.anchorMin);
    placement.anchorMin = entry.OptionalVector2("anchorMin", anchor);
    placement.anchorMax = entry.OptionalVector2("anchorMax", anchor);
    placement.pivot = entry.OptionalVector2("pivot", anchor);
    placement.size = entry.OptionalVector2("size", placement.size);
    placement.position = entry.OptionalVector2("position", placement.position);
    return placement;
}

void RectPlacement::ApplyTo(engine::ui::RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

}  // namespace crownfield
