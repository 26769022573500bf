#include "idle/EconomyBuilder.h"

#include <string>

#include "idle/DefaultEconomy.h"

namespace IdleFramework {

crownfield::BuildStep EconomyBuilder::Read(crownfield::LevelNode& entry) const {
    const crownfield::LevelId id = entry.RequireId(kIdSpace);
    const std::string moneyIcon = entry.OptionalString("moneyIcon", "money");
    return [id, moneyIcon](crownfield::LevelBuildContext& context) -> engine::SceneObject* {
        DefaultEconomy economy = BuildDefaultEconomy(context.GetWorld());
        economy.moneyData->SetIcon(moneyIcon);
        context.Register(id, *economy.root);
        return economy.root;
    };
}

}  // namespace IdleFramework
