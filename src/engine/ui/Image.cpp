/*
 * Turns an image's sprite, fill settings and rectangle into one quad or one triangle fan for the
 * draw context. Outlines are kept in normalised coordinates, and each point goes through the drawn
 * rectangle for its position and through the sprite for its UV. A partial fill therefore crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

Rect FitAspect(const Rect& rect, Vector2 pictureSize, Vector2 pivot) {
    // An empty picture or rectangle has no usable aspect, and going on would divide by zero.
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    float pictureAspect = pictureSize.x / pictureSize.y;
    Rect fitted = rect;
    // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50,
    // and a pivot.y of 0.5 shifts y by 25 to centre it.
    if (pictureAspect > rect.width / rect.height) {
        fitted.height = rect.width / pictureAspect;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * pictureAspect;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !sprite_.IsSet())
        return;
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite_.pixelSize.x);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite_.pixelSize.y);
}

Rect Image::DrawRect() const {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return {};
    Rect local = rect->GetRect();
    return preserveAspect_ && sprite_.IsSet() ? FitAspect(local, sprite_.pixelSize, rect->GetPivot()) : local;
}

void Image::Draw(UiDrawContext& context) const {
    if (GetRectTransform() == nullptr)
        return;
    Rect area = DrawRect();
    render::TextureId texture = sprite_.IsSet() ? sprite_.texture : render::kWhiteTexture;
    Color color = DrawColor();

    if (type_ == ImageType::Filled && fill_.method == FillMethod::Radial360) {
        std::vector<render::OverlayDrawList::Vertex> fan;
        for (Vector2 point : FillPolygon(fill_))
            fan.push_back({area.PointAt(point), sprite_.UvAt(point), color});
        context.AddFan(std::move(fan), texture);
        return;
    }
    std::vector<Vector2> outline =
        type_ == ImageType::Filled
            ? FillPolygon(fill_)
            : std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // A fill amount of zero yields an empty outline, which must not reach the four-corner loop
    // below.
    if (outline.size() != 4)
        return;
    Vector2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = area.PointAt(outline[static_cast<size_t>(i)]);
        uvs[i] = sprite_.UvAt(outline[static_cast<size_t>(i)]);
    }
    context.AddQuad(corners, uvs, color, texture);
}

}  // namespace engine::ui
