/*
 * Works out how many screen pixels one canvas unit covers and which canvas is the root of a tree.
 * World-space canvases take their scale from the placement that PlaceInWorld last stored, so that
 * call must come first each frame; the others compute it from the screen size on demand.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

namespace {

// Blending the two axes in log space keeps the blend symmetric: a screen twice as wide and half as
// tall as the reference gives scale 1 at match 0.5.
float ScaleToReference(Vector2 screen, Vector2 reference, float match) {
    // Log2 needs positive ratios, and a scale of 1 keeps the division in CanvasSize finite.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // A 2160x1920 screen against 1080x1920 gives logs 1 and 0, so match 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace

Vector3 Canvas::WorldAnchor() const {
    return GetTransform().GetPosition() + worldOffset_;
}

void Canvas::PlaceInWorld(const render::Camera* camera, Vector2 screenSize) {
    worldPlacement_ =
        WorldCanvasPlacement::Project(camera, screenSize, WorldAnchor(), worldUnitsPerCanvasUnit_);
}

float Canvas::ScaleFactor() const {
    if (IsWorldSpace())
        return worldPlacement_.pixelsPerCanvasUnit;
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor_ > 0.0f ? constantScaleFactor_ : 1.0f;
    return ScaleToReference(Screen::SizeIn(GetWorld()), referenceResolution_, matchWidthOrHeight_);
}

Vector2 Canvas::CanvasSize() const {
    return Screen::SizeIn(GetWorld()) / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    return rect == nullptr || rect->GetParentRect() == nullptr;
}

Canvas& Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (SceneObject* object = GetObject().GetParent(); object != nullptr; object = object->GetParent()) {
        // The climb goes on past each canvas it finds, so the last one stored is the outermost.
        if (Canvas* canvas = object->GetComponent<Canvas>())
            root = canvas;
    }
    return *root;
}

}  // namespace engine::ui
