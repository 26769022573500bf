/*
 * Turns a camp entry into a tree of objects: a root that carries the placement, a content child
 * with ground and flag, and below it the formation with its soldiers. ReadCamp gathers and checks
 * the settings, and BuildCamp works from that copy alone. Style and rewards belong to other level
 * entries, so they are attached through links. The formation receives its soldiers already placed
 * and starts listening for their deaths in its own Awake.
 */
#include "military/army/EnemyCampBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "content/SavedEntityId.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshLibrary.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "military/army/FormationController.h"
#include "military/army/LevelAmounts.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierPrefab.h"
#include "tiles/TileFeaturePrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kPoleWood{0.55f, 0.40f, 0.26f, 1.0f};
constexpr engine::Color kTrampled{0.62f, 0.55f, 0.38f, 1.0f};
constexpr float kFlagHeight = 8.0f;

// Holds what the build step needs after reading; the initial values here serve as defaults for
// most of the optional settings.
struct CampSettings {
    LevelId id;
    Placement placement;
    LevelReference economy;
    LevelReference style;
    TileFeaturePrefab feature;
    int soldiers = 6;
    SoldierPrefab soldier;
    float distance = 2.5f;
    std::vector<LevelAmount> rewards;
    float rewardXp = 10.0f;
    bool flag = true;
};

CampSettings ReadCamp(LevelNode& entry) {
    CampSettings camp;
    camp.id = entry.RequireId(EnemyCampBuilder::kIdSpace);
    camp.placement = Placement::Read(entry);
    camp.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    camp.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    camp.feature = TileFeaturePrefab::Read(entry);
    // The lower limit of 1 matters beyond sense: with no soldiers BuildCamp would get 0 columns
    // and divide by zero when it works out the rows.
    camp.soldiers = ReadAtLeast(entry, "soldiers", camp.soldiers, 1);
    camp.soldier.health = ReadAtLeast(entry, "health", camp.soldier.health, 1);
    camp.soldier.damage = ReadAtLeast(entry, "damage", camp.soldier.damage, 0);
    camp.distance = ReadPositive(entry, "distance", camp.distance);
    // Health and damage fall back to SoldierPrefab's own values, but the radius default is set
    // here for camps, whatever the prefab holds.
    camp.soldier.sensorRadius = ReadPositive(entry, "sensorRadius", 5.0f);
    camp.rewards = LevelAmount::ReadList(entry, "rewards", false);
    camp.rewardXp = ReadNotNegative(entry, "rewardXp", camp.rewardXp);
    camp.flag = entry.OptionalBool("flag", camp.flag);
    camp.soldier.animation = SoldierPrefab::Animation();
    return camp;
}

// The kingdom's flag on its pole, the cloth in the kingdom's main colour.
void BuildFlag(LevelBuildContext& context, engine::SceneObject& camp, float behind,
               std::vector<engine::render::MeshRenderer*>& styled) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& flag = context.CreateChild("Flag", camp);
    flag.GetTransform().SetLocalPosition({0.0f, 0.0f, behind});
    PrimitivePart{"Pole", meshes.Cylinder(0.25f, kFlagHeight, 6), kPoleWood, {0.0f, kFlagHeight * 0.5f, 0.0f}}
        .AddTo(flag, context);
    // The offsets follow from the sizes: 1.6 is half the cloth's width of 3.2, and 8 - 1 = 7 is
    // the pole's height less half the cloth's height of 2. Change a size and its offset together.
    engine::render::MeshRenderer& cloth = PrimitivePart{
        "Cloth",
        meshes.Box({3.2f, 2.0f, 0.1f}),
        engine::Color::White(),
        {1.6f, kFlagHeight - 1.0f, 0.0f}}.AddTo(flag, context);
    // The material takes its name and colour property from StyleController's constants, and the
    // renderer goes into the list that BuildCamp hands to that controller. White is only the
    // colour it starts with.
    cloth.GetMaterial()->SetName(std::string(StyleController::MAIN_COLOR_MATERIAL));
    cloth.GetMaterial()->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
    styled.push_back(&cloth);
}

void LinkRewards(const CampSettings& settings, FormationController& formation, LevelBuildContext& context) {
    // With no rewards listed, the economy is not linked and the formation's list stays empty; a
    // kill then pays XP only.
    if (settings.rewards.empty())
        return;
    // The callback gets a handle and its own copy of the amounts, so it depends neither on the
    // formation still existing nor on the settings passed in here.
    const engine::Handle<FormationController> handle(formation);
    const std::vector<LevelAmount> rewards = settings.rewards;
    context.Link(settings.economy, [handle, rewards](engine::SceneObject& economy) {
        const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
        if (FormationController* linked = handle.Get(); linked != nullptr && idle != nullptr)
            linked->rewards = LevelAmount::Resolve(rewards, *idle, "EnemyCampBuilder");
    });
}

engine::SceneObject* BuildCamp(const CampSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject(EnemyCampBuilder::kObjectPrefix + settings.id.id);
    settings.placement.ApplyTo(root.GetTransform());
    engine::SceneObject& content = context.CreateChild("Content", root);
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // The same grid as FormationController::Slot, so ground and flag fit the troops. The default 6
    // soldiers give ceil(2.45) = 3 columns and (6 + 3 - 1) / 3 = 2 rows, the integer division
    // rounding up. At distance 2.5 the ground's radius is 2.5 * 3 * 0.5 + 1 = 4.75.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(settings.soldiers))));
    const int rows = (settings.soldiers + columns - 1) / columns;
    const float radius = settings.distance * static_cast<float>(columns) * 0.5f + 1.0f;
    PrimitivePart{"Ground", meshes.Disc(radius, 24), kTrampled, {0.0f, 0.06f, 0.0f}}.AddTo(content, context);

    // Stays empty for a camp without a flag; the style controller is added all the same, with no
    // renderers to colour.
    std::vector<engine::render::MeshRenderer*> styled;
    if (settings.flag)
        BuildFlag(context, content, settings.distance * static_cast<float>(rows) * 0.5f + 1.0f, styled);
    engine::SceneObject& troops = context.CreateChild("Formation", content);
    auto& formation = troops.AddComponent<FormationController>();
    formation.distance = settings.distance;
    formation.rewardXp = settings.rewardXp;
    // The formation's own object is its content, so soldiers added later join the placed ones
    // under it.
    formation.SetContent(&troops);
    // A copy, because each soldier needs its own saved id while the settings stay constant for the
    // step.
    SoldierPrefab soldier = settings.soldier;
    for (int n = 0; n < settings.soldiers; ++n) {
        // The index is part of the saved id: camp "red" has "red.0" to "red.5" with six soldiers.
        // Renaming a camp or numbering its soldiers differently would detach them from their saved
        // deaths.
        soldier.savedId = SavedEntityId::Derive(EnemyCampBuilder::kSoldierSavePrefix,
                                                settings.id.id + "." + std::to_string(n));
        SoldierController& placed = soldier.Build(context, &troops);
        // The slots are taken around zero because these are local positions under the formation's
        // object.
        placed.GetTransform().SetLocalPosition(
            FormationController::Slot(engine::Vector3::Zero(), settings.distance, n, settings.soldiers));
        // Only lists the soldier, with no listener yet and no change of parent, since it was built
        // under the formation already.
        formation.AddPlacedSoldier(placed);
    }
    content.AddComponent<StyleController>().SetMainColorRenderers(styled);
    StyleBuilder::LinkStyle(context, settings.style, root);
    LinkRewards(settings, formation, context);
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    context.Register(settings.id, root);
    return &root;
}

}  // namespace

BuildStep EnemyCampBuilder::Read(LevelNode& entry) const {
    const CampSettings settings = ReadCamp(entry);
    // The settings are captured by value, so the step can run after ReadCamp's result and the
    // entry are out of use.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildCamp(settings, context);
    };
}

}  // namespace crownfield
