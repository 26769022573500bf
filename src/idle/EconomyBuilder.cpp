#include "idle/EconomyBuilder.h"

#include <string>

#include "idle/DefaultEconomy.h"

namespace crownfield {

BuildStep EconomyBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    const std::string moneyIcon = entry.OptionalString("moneyIcon", "money");
    return [id, moneyIcon](LevelBuildContext& context) -> engine::SceneObject* {
        IdleFramework::DefaultEconomy economy = IdleFramework::BuildDefaultEconomy(context.GetWorld());
        economy.moneyData->SetIcon(moneyIcon);
        context.Register(id, *economy.root);
        return economy.root;
    };
}

}  // namespace crownfield
