/*
 * Turns the upgrade fields of a level entry into an UpgradeController with one multiplying
 * modifier. Read checks the numbers and fills gaps from the caller's defaults. Build then sets up
 * the controller and the modifier on one new object and ties them to each other.
 */
#include "resources/logistics/LevelUpgrade.h"

#include <optional>

#include "content/Placement.h"
#include "engine/core/SceneObject.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"

namespace crownfield {

LevelUpgrade LevelUpgrade::Read(LevelNode& entry, std::string_view field, const LevelUpgrade& defaults) {
    // Starting from the defaults makes each field optional: an object with just a price of 80
    // changes the price and keeps the other six.
    LevelUpgrade upgrade = defaults;
    std::optional<LevelNode> node = entry.OptionalObject(field);
    if (!node)
        return upgrade;
    upgrade.base = ReadNotNegative(*node, "base", defaults.base);
    upgrade.increase = ReadNotNegative(*node, "increase", defaults.increase);
    // The default is passed as its word, so an absent field comes back as the caller's method.
    const std::string method = node->OptionalChoice(
        "increaseMethod", {"value", "percent"},
        defaults.increaseMethod == IdleFramework::IncreaseMethod::Value ? "value" : "percent");
    upgrade.increaseMethod =
        method == "percent" ? IdleFramework::IncreaseMethod::Percent : IdleFramework::IncreaseMethod::Value;
    upgrade.level = ReadAtLeast(*node, "level", defaults.level, 0);
    upgrade.price = ReadNotNegative(*node, "price", defaults.price);
    upgrade.priceIncrease = ReadNotNegative(*node, "priceIncrease", defaults.priceIncrease);
    upgrade.maxLevel = ReadAtLeast(*node, "maxLevel", defaults.maxLevel, -1);
    return upgrade;
}

IdleFramework::UpgradeController& LevelUpgrade::Build(LevelBuildContext& context, engine::SceneObject& parent,
                                                      const std::string& name,
                                                      const std::string& prefix) const {
    engine::SceneObject& object = context.CreateChild(name, parent);
    auto& upgrade = object.AddComponent<IdleFramework::UpgradeController>();
    upgrade.SetId(prefix);
    upgrade.SetPrefix(prefix);
    upgrade.SetTitle(name);
    upgrade.SetBasePrice(price);
    // The price grows by percent whatever `increaseMethod` says; that field steers the modifier
    // below.
    upgrade.SetIncreaseMethod(IdleFramework::IncreaseMethod::Percent);
    upgrade.SetPriceIncrease(priceIncrease);
    upgrade.SetMaxLevel(maxLevel);
    upgrade.SetLevel(level);

    auto& modifier = object.AddComponent<IdleFramework::UpgradeModifierController>();
    // The modifier's id derives from the prefix, which keeps it apart from the upgrade's own:
    // "wood_speed" gives "wood_speed_modifier".
    modifier.SetId(prefix + "_modifier");
    modifier.SetUpgrade(&upgrade);
    modifier.SetType(IdleFramework::ModifierType::Multiply);
    modifier.SetIncreaseMethod(increaseMethod);
    modifier.SetBaseModifier(base);
    modifier.SetModifierIncrease(increase);
    // The link goes both ways: the modifier was given its upgrade above, and here the upgrade is
    // given the modifier.
    upgrade.AddModifier(modifier);
    return upgrade;
}

}  // namespace crownfield
