#include "idle/EconomyBuilder.h"

#include <string>

#include "idle/DefaultEconomy.h"

namespace IdleFramework {

crownfield::BuildStep EconomyBuilder::Read(crownfield::LevelNode& entry) const {
    const crownfield::SavedLevelId id = entry.RequireSavedId(kIdSpace, kSavePrefix);
    const std::string moneyIcon = entry.OptionalString("moneyIcon", "money");
    return [id, moneyIcon](crownfield::LevelBuildContext& context) -> engine::SceneObject* {
        DefaultEconomySettings settings;
        settings.managerSaveId = id.saved;
        settings.managerFormerSaveIds = {DefaultEconomy::MANAGER_SAVE_ID};
        DefaultEconomy economy = BuildDefaultEconomy(context.GetWorld(), settings);
        economy.moneyData->SetIcon(moneyIcon);
        context.Register(id.level, *economy.root);
        return economy.root;
    };
}

}  // namespace IdleFramework
