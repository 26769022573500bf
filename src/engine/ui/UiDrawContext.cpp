/*
 * Maps an element's local geometry to screen pixels and scales its alpha, leaving red, green and
 * blue as given, before appending it to the overlay list.
 */
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

void UiDrawContext::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                            render::TextureId texture) {
    Vector2 onScreen[4];
    for (int i = 0; i < 4; ++i)
        onScreen[i] = localToScreen_.Apply(corners[i]);
    list_.AddQuad(onScreen, uvs, Faded(color), texture);
}

// The polygon is taken by value, so its vertices can be rewritten in place without changing the
// caller's.
void UiDrawContext::AddFan(std::vector<render::OverlayDrawList::Vertex> polygon, render::TextureId texture) {
    for (auto& vertex : polygon) {
        vertex.position = localToScreen_.Apply(vertex.position);
        vertex.color = Faded(vertex.color);
    }
    list_.AddFan(polygon, texture);
}

}  // namespace engine::ui
