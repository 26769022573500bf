#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine::render {

// Shared look data: a name, colour properties and an opacity. Many renderers point at one material;
// per-renderer changes go into their colour overrides instead. One of the colour properties is the one
// the material is drawn with ("_Color" unless it names another), so a material made for a shader whose
// colour is "_BaseColor" shows that property and the overrides set on it.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";

    explicit Material(std::string name, const Color& color = Color::White());
    static std::shared_ptr<Material> Create(std::string name, const Color& color = Color::White()) {
        return std::make_shared<Material>(std::move(name), color);
    }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    // The property's colour; a property never set reads as white for "_Color" and black otherwise.
    Color GetColor(std::string_view property = kColor) const;
    void SetColor(std::string_view property, const Color& color);
    void SetColor(const Color& color) { SetColor(kColor, color); }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }

    // The property the material is drawn with.
    const std::string& ColorProperty() const { return colorProperty_; }
    // Draws with `property` from now on. A property not set yet takes the colour drawn so far, so the
    // switch alone never changes the look. An empty name keeps the current property.
    void SetColorProperty(std::string property);

    // 1 is solid; below 1 the material draws blended, after the solid ones.
    float GetOpacity() const { return opacity_; }
    void SetOpacity(float opacity);

    static Color DefaultColor(std::string_view property);

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::string colorProperty_{kColor};
    float opacity_ = 1.0f;
};

}  // namespace engine::render
