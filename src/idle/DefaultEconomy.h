#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/IdleManager.h"
#include "idle/LevelModifierController.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeModifierController.h"
#include "save/SaveImplementation.h"
#include "save/SaveLocation.h"

namespace IdleFramework {

// A currency besides money, as a level declares it.
struct CurrencySettings {
    std::string id;
    std::string title;
    std::string icon;
    bool shownInBar = true;
    // The id of its saved entity, which keys its amount in the save record (SavedEntityId: the level's
    // currencies are saved as "currency:<id>").
    std::string saveId;
};

// The economy of the default level: money (the main currency) with its data asset, the currencies the
// level declares after it, the XP curve of the player's level, the level-up reward and a game-speed
// upgrade, under one root object of the current scene. The curve, the reward and the upgrade are built
// in code until the level describes them.
struct DefaultEconomy {
    static constexpr const char* MONEY_ID = "money";
    static constexpr const char* SPEED_UPGRADE_ID = "game_speed";

    static constexpr const char* MANAGER_SAVE_ID = "3f6c2a1e-8b4d-4e0a-9c71-5d2e8f0b6a13";
    static constexpr const char* MONEY_SAVE_ID = "a7d94e20-1c3b-4f8e-b256-0e9f7c4d1a85";
    static constexpr const char* SPEED_UPGRADE_SAVE_ID = "c2b8f5d1-6e4a-4b97-8d03-7f1a2e9c5b64";
    // The save prefix of the currencies a level declares: wood is saved as "currency:wood".
    static constexpr const char* CURRENCY_SAVE_PREFIX = "currency";

    // XP per level: 10 at the first level, 10 more at each next one.
    static constexpr float LEVEL_XP_BASE = 10.0f;
    static constexpr float LEVEL_XP_INCREASE = 10.0f;
    // Money for a level-up: 50, a quarter more at each level.
    static constexpr float LEVEL_REWARD_BASE = 50.0f;
    static constexpr float LEVEL_REWARD_GROWTH = 1.25f;
    // The game-speed upgrade: 100 money, half as much again per level, five levels of +20 % speed.
    static constexpr float SPEED_UPGRADE_PRICE = 100.0f;
    static constexpr float SPEED_UPGRADE_PRICE_INCREASE = 0.5f;
    static constexpr int SPEED_UPGRADE_MAX_LEVEL = 5;
    static constexpr float SPEED_PER_LEVEL = 0.2f;

    engine::SceneObject* root = nullptr;
    IdleManager* manager = nullptr;
    crownfield::SaveImplementation* saveManager = nullptr;
    std::shared_ptr<CurrencyData> moneyData;
    CurrencyController* money = nullptr;
    // The declared currencies in their order; the idle manager lists them after money.
    std::vector<CurrencyController*> otherCurrencies;
    LevelModifierController* levelCurve = nullptr;
    LevelModifierController* levelRewardGrowth = nullptr;
    ProductController* levelReward = nullptr;
    std::shared_ptr<UpgradeData> speedUpgradeData;
    UpgradeController* speedUpgrade = nullptr;
    UpgradeModifierController* speedModifier = nullptr;
};

struct DefaultEconomySettings {
    // The game's save manager. Without one, the economy builds its own, storing the record in
    // `saveLocation`. One given here must not have been created yet: it collects the saved objects at
    // its creation.
    crownfield::SaveImplementation* saveManager = nullptr;
    crownfield::SaveLocation saveLocation = crownfield::SaveLocation::PersistentFile;
    // The id of the idle manager's saved entity (the level and XP), and the ids it was saved under before
    // (their entry moves to the new id at load).
    std::string managerSaveId = DefaultEconomy::MANAGER_SAVE_ID;
    std::vector<std::string> managerFormerSaveIds;
    // The currencies after money, in this order. Their ids must differ from each other and from money's.
    std::vector<CurrencySettings> currencies;
};

// Builds the default economy into the current scene (the one being built, else the active one). Its
// objects are created together, once all of them are configured, with the idle manager first.
DefaultEconomy BuildDefaultEconomy(engine::World& world, const DefaultEconomySettings& settings = {});

}  // namespace IdleFramework
