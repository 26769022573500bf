#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine::render {

// Colour properties set on top of a material, one value per property name: setting one property
// leaves the others as they are, and clearing one leaves the others in place.
class ColorOverrides {
public:
    void Set(std::string_view property, const Color& color) {
        auto found = colors_.find(property);
        if (found != colors_.end())
            found->second = color;
        else
            colors_.emplace(std::string(property), color);
    }
    // True when the property was overridden.
    bool Clear(std::string_view property) {
        auto found = colors_.find(property);
        if (found == colors_.end())
            return false;
        colors_.erase(found);
        return true;
    }
    void ClearAll() { colors_.clear(); }
    std::optional<Color> Find(std::string_view property) const {
        auto found = colors_.find(property);
        return found != colors_.end() ? std::optional<Color>(found->second) : std::nullopt;
    }
    bool Empty() const { return colors_.empty(); }
    size_t Count() const { return colors_.size(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine::render
