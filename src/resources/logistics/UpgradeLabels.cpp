/*
 * Helpers for upgrade texts: whole-number formatting, and setting a label that may be missing.
 */
#include "resources/logistics/UpgradeLabels.h"

#include <cmath>

namespace crownfield::UpgradeLabels {

// 2.5 gives "2" and 3.5 gives "4".
std::string Rounded(float value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

void Show(engine::ui::Text* label, const std::string& text) {
    if (label != nullptr)
        label->SetText(text);
}

}  // namespace crownfield::UpgradeLabels
