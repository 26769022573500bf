/*
 * Checks the two label texts of the upgrade button against a table, calling its text functions
 * directly without a scene.
 */
#include "player/PlayerUpgradeButton.h"

#include <gtest/gtest.h>

#include <string>

namespace crownfield {
namespace {

TEST(PlayerUpgradeButton, ShowsTheValueAndTheStepOfOneLevelAsTheModifierGrows) {
    using IdleFramework::IncreaseMethod;
    using IdleFramework::ValueType;
    struct Case {
        float value;
        ValueType type;
        float increase;
        IncreaseMethod method;
        const char* valueText;
        const char* increaseText;
    };
    // A percent step is a factor, so 1.1 shows only the part above 1, "+10%". The last row pins
    // rounding to whole numbers: 2.6 becomes "3", and a step of 0.4 becomes "+0".
    for (const Case& c : {Case{1.25f, ValueType::Percent, 1.1f, IncreaseMethod::Percent, "125%", "(+10%)"},
                          Case{3.0f, ValueType::Value, 1.0f, IncreaseMethod::Value, "3", "(+1)"},
                          Case{1.0f, ValueType::Percent, 1.25f, IncreaseMethod::Percent, "100%", "(+25%)"},
                          Case{2.6f, ValueType::Value, 0.4f, IncreaseMethod::Value, "3", "(+0)"}}) {
        EXPECT_EQ(PlayerUpgradeButton::ValueText(c.value, c.type), c.valueText) << c.value;
        EXPECT_EQ(PlayerUpgradeButton::IncreaseText(c.increase, c.method), c.increaseText) << c.increase;
    }
}

}  // namespace
}  // namespace crownfield
