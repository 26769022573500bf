#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

class RectTransform;

// Something visible on a canvas: images and text labels. Drawn in hierarchy order (later siblings on
// top). A raycast target is found by the event system's hit test under its rectangle.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // A multiplier on top of the colour, owned by a button's state look (pressed, disabled), so the
    // game's own colour changes and the look never overwrite each other.
    const Color& GetStateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

    RectTransform* GetRectTransform() const;

    // Emits the geometry in local space; the context maps it to the screen.
    virtual void Draw(UiDrawContext& context) const = 0;

protected:
    Color DrawColor() const {
        return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
                color_.a * stateTint_.a};
    }

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
