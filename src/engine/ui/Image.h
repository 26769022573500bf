#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType {
    Simple,  // the whole sprite over the whole rectangle
    Filled,  // only the part given by the fill settings (progress bars, radial timers)
};

// A sprite or a flat colour, tinted by the graphic's colour. Reports the sprite's pixel size as its
// preferred layout size.
class Image : public Graphic, public LayoutSource {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    ImageType GetType() const { return type_; }
    void SetType(ImageType type) { type_ = type; }

    const FillSettings& GetFill() const { return fill_; }
    void SetFill(const FillSettings& fill) { fill_ = fill; }
    float GetFillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount) { fill_.amount = amount; }
    void SetFillMethod(FillMethod method) { fill_.method = method; }
    void SetFillOrigin(FillOrigin origin) { fill_.origin = origin; }
    void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }

    // Keeps the sprite's aspect ratio, fitting it inside the rectangle around the pivot.
    bool GetPreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    // Sizes the element to the sprite's own pixel size.
    void SetNativeSize();

    // The local rectangle the picture covers (smaller than the element's when keeping the aspect).
    Rect DrawRect() const;

    void Draw(UiDrawContext& context) const override;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return sprite_.pixelSize.x; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return sprite_.pixelSize.y; }

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillSettings fill_;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
