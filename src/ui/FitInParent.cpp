/*
 * Works out one uniform scale from the element's size and the room its parent leaves inside the
 * margins, and writes it to the local scale.
 */
#include "ui/FitInParent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace crownfield {

void FitInParent::SetLayoutVertical() {
    engine::ui::RectTransform* rect = GetObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = rect != nullptr ? rect->GetParentRect() : nullptr;
    if (parent == nullptr)
        return;
    const engine::Vector2 own = rect->GetSize();
    const engine::Vector2 room = parent->GetSize() - engine::Vector2{2.0f * margin_, 2.0f * margin_};
    // Starting at 1 rules out enlarging. With margin 16, a 560 x 340 panel in a 360 x 640 parent
    // has 328 x 608 of room, so min(1, 0.59, 1.79) gives 0.59.
    float scale = 1.0f;
    if (own.x > 0.0f)
        scale = std::min(scale, room.x / own.x);
    if (own.y > 0.0f)
        scale = std::min(scale, room.y / own.y);
    // A parent smaller than two margins makes the room negative, which would mirror the element.
    scale = std::max(scale, 0.0f);
    GetObject().GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace crownfield
