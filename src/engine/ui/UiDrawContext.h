#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Affine2D.h"

namespace engine::ui {

// Where a graphic draws itself: geometry given in the element's local space goes to the overlay in
// screen pixels, with the opacity of the canvas groups above it applied.
class UiDrawContext {
public:
    UiDrawContext(render::OverlayDrawList& list, const Affine2D& localToScreen, float groupAlpha)
        : list_(list), localToScreen_(localToScreen), groupAlpha_(groupAlpha) {}

    // Corners and uvs counter-clockwise from the bottom left.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                 render::TextureId texture);
    // A polygon drawn as a fan around its first vertex, which must see every edge (a radial fill's
    // centre does).
    void AddFan(std::vector<render::OverlayDrawList::Vertex> polygon, render::TextureId texture);

    float GroupAlpha() const { return groupAlpha_; }

private:
    Color Faded(const Color& color) const { return {color.r, color.g, color.b, color.a * groupAlpha_}; }

    render::OverlayDrawList& list_;
    Affine2D localToScreen_;
    float groupAlpha_;
};

}  // namespace engine::ui
