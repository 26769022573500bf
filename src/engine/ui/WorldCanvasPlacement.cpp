/*
 * Projects a world point to pixels and finds the canvas scale at its depth; callers test the
 * visible flag, which stays false when there is nothing to project with.
 */
#include "engine/ui/WorldCanvasPlacement.h"

#include "engine/render/Camera.h"

namespace engine::ui {

WorldCanvasPlacement WorldCanvasPlacement::Project(const render::Camera* camera, Vector2 screenSize,
                                                   const Vector3& point, float worldUnitsPerCanvasUnit) {
    WorldCanvasPlacement placement;
    if (camera == nullptr || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return placement;
    Vector3 screen = camera->WorldToScreenPoint(point, screenSize);
    placement.depth = screen.z;
    placement.anchor = {screen.x, screen.y};
    // At 100 pixels per world unit, 0.01 world units per canvas unit gives a scale of 1.
    placement.pixelsPerCanvasUnit =
        camera->PixelsPerWorldUnit(screen.z, screenSize) * worldUnitsPerCanvasUnit;
    // The near plane itself is excluded and the far plane included.
    placement.visible = screen.z > camera->GetNearClip() && screen.z <= camera->GetFarClip() &&
                        placement.pixelsPerCanvasUnit > 0.0f;
    return placement;
}

}  // namespace engine::ui
