/*
 * Builds the standard economy as a tree of objects under one root: the manager, a save manager if
 * none is supplied, the currencies, the level curve and reward, and the speed upgrade. Each build
 * step creates an object, configures its components and hands them to the manager, which therefore
 * has to exist first. The root stays inactive during all of this and is switched on once at the
 * end. The returned struct gives callers direct pointers to the main pieces.
 */
#include "idle/DefaultEconomy.h"

#include "save/SavedEntityImplementation.h"

namespace IdleFramework {
namespace {

// Returns the new component so that a caller can configure it further, as the root does with its
// former ids.
crownfield::SavedEntityImplementation& MarkSaved(engine::SceneObject& object, std::string id) {
    auto& entity = object.AddComponent<crownfield::SavedEntityImplementation>();
    entity.SetId(std::move(id));
    return entity;
}

// Money is built apart from the configured currencies because the economy keeps both its
// controller and its data asset by name.
void BuildMoney(engine::World& world, DefaultEconomy& economy) {
    economy.moneyData = std::make_shared<CurrencyData>(DefaultEconomy::MONEY_ID, "Money", "icon_money");
    engine::SceneObject& object = world.CreateObject("Money", economy.root);
    MarkSaved(object, DefaultEconomy::MONEY_SAVE_ID);
    economy.money = &object.AddComponent<CurrencyController>();
    economy.money->SetId(DefaultEconomy::MONEY_ID);
    // The prefix forms the key the amount is saved under (prefix plus "_amount"), so changing it
    // would leave an already saved amount unread.
    economy.money->SetPrefix(DefaultEconomy::MONEY_ID);
    economy.money->SetCurrencyData(economy.moneyData);
    economy.manager->AddCurrency(*economy.money);
}

// Follows the same steps as money, but from settings. No starting amount is set, so the currency
// begins at 0 unless a saved amount replaces it.
CurrencyController& BuildCurrency(engine::World& world, DefaultEconomy& economy,
                                  const CurrencySettings& settings) {
    auto data = std::make_shared<CurrencyData>(settings.id, settings.title, settings.icon);
    data->SetShownInBar(settings.shownInBar);
    engine::SceneObject& object = world.CreateObject(settings.title, economy.root);
    MarkSaved(object, settings.saveId);
    auto& currency = object.AddComponent<CurrencyController>();
    currency.SetId(settings.id);
    // The id doubles as the save key's prefix: an id of "wood" stores its amount under
    // "wood_amount".
    currency.SetPrefix(settings.id);
    // The local pointer is given away here, so anything still to be set on the asset must come
    // before this line.
    currency.SetCurrencyData(std::move(data));
    economy.manager->AddCurrency(currency);
    return currency;
}

// Unlike the currencies and the speed upgrade, the curve is not marked as saved; its values come
// from the constants at each build.
void BuildLevelCurve(engine::World& world, DefaultEconomy& economy) {
    economy.levelCurve =
        &world.CreateObject("LevelCurve", economy.root).AddComponent<LevelModifierController>();
    economy.levelCurve->SetId("level_xp");
    economy.levelCurve->SetIncreaseMethod(IncreaseMethod::Value);
    economy.levelCurve->SetBaseModifier(DefaultEconomy::LEVEL_XP_BASE);
    economy.levelCurve->SetModifierIncrease(DefaultEconomy::LEVEL_XP_INCREASE);
    economy.manager->SetLevelModifier(economy.levelCurve);
}

// The growth modifier and the product it modifies share one object. The modifier is created first
// because the product takes a reference to it, and neither is marked as saved.
void BuildLevelReward(engine::World& world, DefaultEconomy& economy) {
    engine::SceneObject& object = world.CreateObject("LevelReward", economy.root);
    economy.levelRewardGrowth = &object.AddComponent<LevelModifierController>();
    economy.levelRewardGrowth->SetId("level_reward_growth");
    economy.levelRewardGrowth->SetIncreaseMethod(IncreaseMethod::Percent);
    economy.levelRewardGrowth->SetBaseModifier(1.0f);
    economy.levelRewardGrowth->SetModifierIncrease(DefaultEconomy::LEVEL_REWARD_GROWTH);
    economy.levelReward = &object.AddComponent<ProductController>();
    economy.levelReward->SetId("level_reward");
    economy.levelReward->SetBasePrice(DefaultEconomy::LEVEL_REWARD_BASE);
    economy.levelReward->AddPriceModifier(*economy.levelRewardGrowth);
    economy.manager->SetLevelReward(economy.levelReward);
}

// Puts the purchasable upgrade and the modifier that turns its level into a speed factor on one
// object. The upgrade's own settings govern its price and level limit; the modifier's settings
// govern the effect on speed.
void BuildSpeedUpgrade(engine::World& world, DefaultEconomy& economy) {
    economy.speedUpgradeData =
        std::make_shared<UpgradeData>(DefaultEconomy::SPEED_UPGRADE_ID, "Game Speed", "icon_game_speed");
    engine::SceneObject& object = world.CreateObject("SpeedUpgrade", economy.root);
    MarkSaved(object, DefaultEconomy::SPEED_UPGRADE_SAVE_ID);
    UpgradeController& upgrade = object.AddComponent<UpgradeController>();
    upgrade.SetId(DefaultEconomy::SPEED_UPGRADE_ID);
    upgrade.SetPrefix(DefaultEconomy::SPEED_UPGRADE_ID);
    upgrade.SetUpgradeData(economy.speedUpgradeData);
    upgrade.SetBasePrice(DefaultEconomy::SPEED_UPGRADE_PRICE);
    upgrade.SetIncreaseMethod(IncreaseMethod::Percent);
    upgrade.SetPriceIncrease(DefaultEconomy::SPEED_UPGRADE_PRICE_INCREASE);
    upgrade.SetMaxLevel(DefaultEconomy::SPEED_UPGRADE_MAX_LEVEL);

    UpgradeModifierController& modifier = object.AddComponent<UpgradeModifierController>();
    modifier.SetId("game_speed_multiplier");
    // The two are linked in both directions: the modifier is told which upgrade it depends on, and
    // the upgrade receives the modifier in its list further down.
    modifier.SetUpgrade(&upgrade);
    modifier.SetType(ModifierType::Multiply);
    modifier.SetIncreaseMethod(IncreaseMethod::Value);
    // For a multiplying modifier 1 is the neutral base, leaving the speed unchanged.
    modifier.SetBaseModifier(1.0f);
    modifier.SetModifierIncrease(DefaultEconomy::SPEED_PER_LEVEL);
    upgrade.AddModifier(modifier);
    economy.manager->AddSpeedMultiplier(modifier);
    economy.speedUpgrade = &upgrade;
    economy.speedModifier = &modifier;
}

}  // namespace

DefaultEconomy BuildDefaultEconomy(engine::World& world, const DefaultEconomySettings& settings) {
    DefaultEconomy economy;
    economy.root = &world.CreateObject("Economy");
    // Nothing is created before everything is configured.
    economy.root->SetActive(false);
    MarkSaved(*economy.root, settings.managerSaveId).SetFormerIds(settings.managerFormerSaveIds);
    economy.manager = &economy.root->AddComponent<IdleManager>();

    economy.saveManager = settings.saveManager;
    // A save manager passed in is used as it stands, and the save location from the settings is
    // then ignored; the location applies only to one created here.
    if (economy.saveManager == nullptr) {
        economy.saveManager =
            &world.CreateObject("SaveManager", economy.root).AddComponent<crownfield::SaveImplementation>();
        economy.saveManager->SetSaveLocation(settings.saveLocation);
    }
    economy.manager->SetSaveManager(economy.saveManager);

    BuildMoney(world, economy);
    // Pointers are appended in settings order, so `otherCurrencies[i]` belongs to
    // `settings.currencies[i]`; money is not among them.
    for (const CurrencySettings& currency : settings.currencies)
        economy.otherCurrencies.push_back(&BuildCurrency(world, economy, currency));
    BuildLevelCurve(world, economy);
    BuildLevelReward(world, economy);
    BuildSpeedUpgrade(world, economy);
    // A currency's Awake turns an unset amount into 0 and then registers for saving, where a saved
    // state may arrive at once. Prefixes and data assets must therefore be in place before this
    // line.
    economy.root->SetActive(true);
    return economy;
}

}  // namespace IdleFramework
