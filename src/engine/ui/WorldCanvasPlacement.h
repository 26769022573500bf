#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

// Where a world-space canvas lands on the screen in one frame. The canvas faces the camera, so it lies
// in a plane parallel to the picture, and perspective maps such a plane exactly by one scale (from its
// distance) and a shift: the canvas is drawn with the screen's interface through that map.
struct WorldCanvasPlacement {
    bool visible = false;              // the point lies in front of the camera, between its clip planes
    Vector2 anchor;                    // the point in screen pixels: where the root's pivot goes
    float pixelsPerCanvasUnit = 0.0f;  // at the point's distance
    float depth = 0.0f;                // distance in front of the camera

    // Nothing is visible without a camera or on an empty screen.
    static WorldCanvasPlacement Project(const render::Camera* camera, Vector2 screenSize,
                                        const Vector3& point, float worldUnitsPerCanvasUnit);
};

}  // namespace engine::ui
