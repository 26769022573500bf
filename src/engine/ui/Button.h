#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

// Tints of the target graphic per state, multiplied with its own colour.
struct ButtonColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A pressable element: raises OnClick when pressed and released over it while interactable. Its target
// graphic (by default the graphic on the same object) looks darker while held and faded when disabled.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }

    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ButtonColors& GetColors() const { return colors_; }
    void SetColors(const ButtonColors& colors);

    // Simulates a tap (tests, keyboard shortcuts): clicks when interactable.
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    // Canvas groups can change interactability at any time, so the look is refreshed every frame.
    void Update() override { RefreshLook(); }
    void OnEnable() override { RefreshLook(); }
    void OnDisable() override;

private:
    void RefreshLook();

    Event<> onClick_;
    Handle<Graphic> targetGraphic_;
    ButtonColors colors_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
