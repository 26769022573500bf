#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// An engine with an interface system on an 800 × 600 screen and one canvas at one pixel per unit, with
// helpers that place elements by their bottom-left corner in the parent.
class UiTestScene {
public:
    static constexpr Vector2 kScreen{800.0f, 600.0f};

    UiTestScene() : ui(engine.GetWorld()) {
        ui.SetScreenSize(kScreen.x, kScreen.y);
        canvas = &CreateCanvas(engine.GetWorld(), "canvas");
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    }

    World& world() { return engine.GetWorld(); }
    SceneObject& root() { return canvas->GetObject(); }

    // An element anchored and pivoted at its parent's bottom left, `rect` in parent units.
    SceneObject& Element(const std::string& name, const Rect& rect, SceneObject* parent = nullptr) {
        SceneObject& object = CreateUiObject(world(), name, parent != nullptr ? parent : &root());
        auto& transform = *object.GetComponent<RectTransform>();
        transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        transform.SetPivot({0.0f, 0.0f});
        transform.SetAnchoredPosition(rect.Min());
        transform.SetSizeDelta(rect.Size());
        return object;
    }
    // The same with a flat-coloured image that takes hits.
    Image& ImageElement(const std::string& name, const Rect& rect, SceneObject* parent = nullptr) {
        return Element(name, rect, parent).AddComponent<Image>();
    }

    // One frame of the primary pointer.
    void Pointer(Vector2 position, bool down, bool held, bool up) {
        ui.UpdateLayout();
        ui.Events().ProcessPointer({position, down, held, up, false, {}});
    }
    void Press(Vector2 at) { Pointer(at, true, true, false); }
    void Hold(Vector2 at) { Pointer(at, false, true, false); }
    void Release(Vector2 at) { Pointer(at, false, false, true); }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    Engine engine;
    UiSystem ui;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui
