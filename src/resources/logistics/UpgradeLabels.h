#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace crownfield::UpgradeLabels {

// The nearest whole number, halves to the even neighbour (as the float's own rounding does), as text.
std::string Rounded(float value);
// Sets `text` on `label` when there is one.
void Show(engine::ui::Text* label, const std::string& text);

}  // namespace crownfield::UpgradeLabels
