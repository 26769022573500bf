/*
 * Keeps colours by property name in an ordered map whose comparison accepts a string_view, so
 * lookups build no string. Reading a missing property falls back to DefaultColor and stores
 * nothing.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine::render {

Material::Material(std::string name, const Color& color) : name_(std::move(name)) {
    SetColor(kColor, color);
}

Color Material::GetColor(std::string_view property) const {
    auto found = colors_.find(property);
    return found != colors_.end() ? found->second : DefaultColor(property);
}

void Material::SetColor(std::string_view property, const Color& color) {
    auto found = colors_.find(property);
    if (found != colors_.end())
        found->second = color;
    else
        colors_.emplace(std::string(property), color);
}

void Material::SetColorProperty(std::string property) {
    if (property.empty() || property == colorProperty_)
        return;
    // Must run before the name changes: switching from a red "_Color" to an unset "_BaseColor"
    // stores red there, not the black default.
    if (!HasColor(property))
        colors_.emplace(property, GetColor(colorProperty_));
    colorProperty_ = std::move(property);
}

void Material::SetOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
}

Color Material::DefaultColor(std::string_view property) {
    return property == kColor ? Color::White() : Color::Black();
}

}  // namespace engine::render
