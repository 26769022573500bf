#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine::render {

// Base of every component that draws something in the 3D picture. The frame builder finds the active
// and enabled ones in the loaded scenes each frame and asks each to add its drawing to the frame.
class RenderComponent : public Component {
public:
    virtual void Gather(RenderFrame& frame) const = 0;
};

}  // namespace engine::render
