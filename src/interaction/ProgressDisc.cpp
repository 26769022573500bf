/*
 * Fetches a new sector mesh on each change of radius or angle and puts it on the object's mesh
 * renderer, which is added if absent.
 */
#include "interaction/ProgressDisc.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace crownfield {

void ProgressDisc::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void ProgressDisc::SetEndAngle(float degrees) {
    endAngle_ = std::clamp(degrees, 0.0f, 360.0f);
    Rebuild();
}

void ProgressDisc::Rebuild() {
    // While not alive, the setters only store their values for a later rebuild to draw.
    if (!IsAlive())
        return;
    auto& renderer = GetObject().GetOrAddComponent<engine::render::MeshRenderer>();
    renderer.SetMesh(engine::render::MeshLibrary::Shared().DiscSector(radius_, endAngle_));
}

}  // namespace crownfield
