/*
 * Turns a level entry into a barrack in three stages. ReadBarrack checks the entry and copies it
 * into settings, BuildBarrack creates the objects from them, and link callbacks later fill in what
 * other entries own: the style, the currencies, the prices and the rewards. The BarrackController
 * on the zone is the hub, which is handed the progress circle, the sign's parts, the formation,
 * the spawn point and the soldier template. The settings travel by value, because the steps run
 * after the reading is over.
 */
#include "military/army/BarrackBuilder.h"

#include <string>
#include <vector>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ProgressCircleController.h"
#include "interaction/ProgressDisc.h"
#include "interaction/ZoneGround.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "military/army/BarrackController.h"
#include "military/army/FormationController.h"
#include "military/army/LevelAmounts.h"
#include "military/army/SoldierPrefab.h"
#include "resources/TradeItemPrefab.h"
#include "tiles/TileFeaturePrefab.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kPlaster{0.90f, 0.86f, 0.76f, 1.0f};
constexpr engine::Color kTimber{0.45f, 0.31f, 0.19f, 1.0f};
constexpr engine::Color kDoor{0.30f, 0.20f, 0.12f, 1.0f};
constexpr engine::Color kZoneGround{0.86f, 0.80f, 0.62f, 1.0f};
constexpr engine::Color kDone{1.0f, 0.76f, 0.16f, 1.0f};
constexpr engine::Color kNotYet{0.22f, 0.25f, 0.30f, 1.0f};
// A zone of radius 2.5 gets a progress disc of 1.5, which stays inside the shrunk rim: its inner
// edge is at 2.25 * 0.85, about 1.91.
constexpr float kProgressRadius = 0.6f;  // share of the zone's radius
// The sign over the zone: low enough to float over the hall behind it rather than over the field the
// camp's soldiers come across, and as wide as its price row (prices of a few digits).
constexpr float kSignLift = 3.5f;
constexpr TradeItemPrefab kSignRow{36.0f, 28.0f, 1.4f};
constexpr float kSignInset = 10.0f;
constexpr float kSignHeight = 100.0f;
// At this scale the sign's 100 canvas units make it 4 world units high.
constexpr float kSignUnitsPerCanvasUnit = 0.04f;

// The position must be given in the level; the other values stand when their fields are left out.
struct ZoneSettings {
    engine::Vector3 position;
    float radius = 2.5f;
    float timeout = 0.3f;
};

// The position is relative to the barrack's content, like the zone's. The rewards stay as level
// amounts here, since their currencies are known only after linking.
struct FormationSettings {
    engine::Vector3 position;
    float distance = 2.5f;
    std::vector<LevelAmount> rewards;
    float rewardXp = 0.0f;
};

// The initial values double as the level's defaults: ReadBarrack passes each numeric field in as
// its own fallback. References and amounts hold ids, not pointers, so the struct can be copied
// into callbacks.
struct BarrackSettings {
    LevelId id;
    Placement placement;
    LevelReference economy;
    LevelReference style;
    LevelReference soldierCurrency;
    LevelReference kingdomCurrency;
    std::vector<LevelAmount> cost;
    float amount = 1.0f;
    float recruitTime = 1.0f;
    int maxSoldiers = 5;
    int maxSoldiersIncreasePerKingdom = 2;
    ZoneSettings zone;
    FormationSettings formation;
    engine::Vector3 spawn;
    SoldierPrefab soldier;
    TileFeaturePrefab feature;
};

// Gives a currency reference even when the field is missing, built from the fallback id and the
// path where the field would stand. LinkCurrencies uses just the id and looks it up in the linked
// economy, so these references get no link of their own.
LevelReference CurrencyReference(LevelNode& entry, std::string_view field, const char* fallback) {
    if (entry.Has(field))
        return entry.RequireReference(field, IdleFramework::EconomyBuilder::kCurrencyIdSpace);
    return {{IdleFramework::EconomyBuilder::kCurrencyIdSpace, fallback}, entry.PathOf(field)};
}

BarrackSettings ReadBarrack(LevelNode& entry) {
    BarrackSettings barrack;
    barrack.id = entry.RequireId(BarrackBuilder::kIdSpace);
    barrack.placement = Placement::Read(entry);
    barrack.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    barrack.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    barrack.soldierCurrency = CurrencyReference(entry, "soldierCurrency", "soldiers");
    barrack.kingdomCurrency = CurrencyReference(entry, "kingdomCurrency", "kingdoms");
    barrack.cost = LevelAmount::ReadList(entry, "cost", true);
    // Reports a price list that is present but comes out empty; the check for the field keeps a
    // missing list out of this message.
    if (barrack.cost.empty() && entry.Has("cost"))
        entry.Error("cost", "a soldier needs a price");
    barrack.amount = ReadPositive(entry, "amount", barrack.amount);
    barrack.recruitTime = ReadPositive(entry, "recruitTime", barrack.recruitTime);
    // 0 is allowed, both here and for the increase per kingdom, while the amount and the recruit
    // time must be positive.
    barrack.maxSoldiers = ReadAtLeast(entry, "maxSoldiers", barrack.maxSoldiers, 0);
    barrack.maxSoldiersIncreasePerKingdom =
        ReadAtLeast(entry, "maxSoldiersIncreasePerKingdom", barrack.maxSoldiersIncreasePerKingdom, 0);
    LevelNode zone = entry.RequireObject("zone");
    barrack.zone.position = zone.RequireVector3("position");
    barrack.zone.radius = ReadPositive(zone, "radius", barrack.zone.radius);
    barrack.zone.timeout = ReadNotNegative(zone, "timeout", barrack.zone.timeout);
    LevelNode formation = entry.RequireObject("formation");
    barrack.formation.position = formation.RequireVector3("position");
    barrack.formation.distance = ReadPositive(formation, "distance", barrack.formation.distance);
    barrack.formation.rewards = LevelAmount::ReadList(formation, "rewards", false);
    barrack.formation.rewardXp = ReadNotNegative(formation, "rewardXp", barrack.formation.rewardXp);
    // Left out, the spawn point lies at the content's origin, in the middle of the hall.
    barrack.spawn = entry.OptionalVector3("spawn", engine::Vector3::Zero());
    // Without this object the soldier keeps the prefab's own numbers.
    if (std::optional<LevelNode> soldier = entry.OptionalObject("soldier")) {
        // At least 1, because a character at 0 health counts as dead.
        barrack.soldier.health = ReadAtLeast(*soldier, "health", barrack.soldier.health, 1);
        barrack.soldier.damage = ReadAtLeast(*soldier, "damage", barrack.soldier.damage, 0);
        barrack.soldier.sensorRadius = ReadPositive(*soldier, "sensorRadius", barrack.soldier.sensorRadius);
    }
    // Set outside the block above, so soldiers get their animation whether or not the entry
    // describes them.
    barrack.soldier.animation = SoldierPrefab::Animation();
    barrack.feature = TileFeaturePrefab::Read(entry);
    return barrack;
}

// A hall of plaster and timber whose roof and banner are in the style's main colour; it stands in the
// hero's way as a box of its walls' size.
void BuildHall(LevelBuildContext& context, engine::SceneObject& barrack) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    const engine::Vector3 walls{4.4f, 3.2f, 3.6f};
    engine::SceneObject& hall = context.CreateChild("Hall", barrack);
    // Raised by half its height, 1.6, so that the walls stand on the ground.
    PrimitivePart{"Walls", meshes.Box(walls), kPlaster, {0.0f, walls.y * 0.5f, 0.0f}}.AddTo(hall, context);
    // The beams are centred on the side walls at x = -2.2 and 2.2. They are 0.2 higher and deeper
    // than the walls, so their ends stick out instead of sharing a face with them; the extra 0.1
    // of lift keeps their feet at 0.
    for (float x : {-walls.x * 0.5f, walls.x * 0.5f})
        PrimitivePart{"Beam",
                      meshes.Box({0.35f, walls.y + 0.2f, walls.z + 0.2f}),
                      kTimber,
                      {x, walls.y * 0.5f + 0.1f, 0.0f}}
            .AddTo(hall, context);
    // The door's centre lies 0.05 in front of the wall face at 1.8, so its front stands out to
    // 1.95.
    PrimitivePart{"Door", meshes.Box({1.2f, 2.2f, 0.2f}), kDoor, {0.0f, 1.1f, walls.z * 0.5f + 0.05f}}.AddTo(
        hall, context);
    // Gathers the parts that take the kingdom's main colour. They are created white and get their
    // colour once the style is linked.
    std::vector<engine::render::MeshRenderer*> styled;
    for (const auto& [side, angle] : {std::pair{-1.0f, 30.0f}, std::pair{1.0f, -30.0f}}) {
        engine::render::MeshRenderer& roof = PrimitivePart{
            "Roof",
            meshes.Box({walls.x + 0.8f, 0.3f, 2.4f}),
            engine::Color::White(),
            {0.0f, walls.y + 0.6f, side * 1.0f}}.AddTo(hall, context);
        roof.GetTransform().SetLocalRotation(engine::Quaternion::Euler(angle, 0.0f, 0.0f));
        styled.push_back(&roof);
    }
    styled.push_back(&PrimitivePart{"Banner",
                                    meshes.Box({1.0f, 1.6f, 0.1f}),
                                    engine::Color::White(),
                                    {1.4f, 2.1f, walls.z * 0.5f + 0.06f}}
                          .AddTo(hall, context));
    for (engine::render::MeshRenderer* part : styled) {
        // StyleController finds its slots by this material name; under another name the roof and
        // the banner would stay white.
        part->GetMaterial()->SetName(std::string(StyleController::MAIN_COLOR_MATERIAL));
        part->GetMaterial()->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
    }
    hall.AddComponent<StyleController>().SetMainColorRenderers(styled);
    hall.AddComponent<engine::physics::BlockerVolume>().SetSize(walls);
}

ProgressCircleController& AddProgressCircle(LevelBuildContext& context, engine::SceneObject& zone,
                                            float radius) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& progress = context.CreateChild("Progress", zone);
    // Lies above the zone's ground, whose disc is at 0.1 and whose rim is at 0.2 by default, so
    // that it is not hidden by them.
    progress.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    // Starts at scale zero, so the discs cannot be seen until the object is scaled up. The circle
    // controller receives it as its ring.
    progress.GetTransform().SetLocalScale(engine::Vector3::Zero());
    // The full disc in the done colour lies underneath, and the fill in the other colour 0.05
    // above it, so the done colour shows wherever the fill leaves it uncovered.
    PrimitivePart{"Done", meshes.Disc(radius, 32), kDone, {}}.AddTo(progress, context);
    engine::SceneObject& fillObject = context.CreateChild("Fill", progress);
    fillObject.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    auto& fill = fillObject.AddComponent<ProgressDisc>();
    fill.SetRadius(radius);
    // No renderer is added in this function; it has to be there once ProgressDisc is, so the
    // material can be set only after that component.
    fillObject.GetComponent<engine::render::MeshRenderer>()->SetMaterial(
        engine::render::Material::Create("Fill", kNotYet));
    auto& circle = zone.AddComponent<ProgressCircleController>();
    circle.SetRing(&progress);
    circle.SetFill(&fill);
    return circle;
}

// The sign over the zone: the price row, and the soldier count beside the soldiers' icon.
void BuildSign(engine::SceneObject& zone, BarrackController& barrack, size_t prices) {
    using namespace InterfaceParts;
    // The board grows with the number of prices: the row's width plus an inset of 10 on both
    // sides.
    const engine::Vector2 size{kSignRow.Width(static_cast<int>(prices)) + 2.0f * kSignInset, kSignHeight};
    engine::ui::Canvas& canvas =
        engine::ui::CreateWorldCanvas(zone.GetWorld(), "Barrack Sign", zone, size, kSignUnitsPerCanvasUnit);
    canvas.SetWorldOffset({0.0f, kSignLift, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    Panel(sign, "Board", {{0.5f, 0.5f}, size, {}}, kPanelColor).SetRaycastTarget(false);
    barrack.SetTradeItem(&kSignRow.Build(sign, "Price", {0.0f, 24.0f}));
    barrack.SetCurrencyIcon(
        &Icon(sign, "Soldier Icon", "soldiers", {{0.5f, 0.5f}, {36, 36}, {-36.0f, -26.0f}}));
    // The "0/0" is only a starting text; the controller gets the label so that it can show its
    // count there.
    barrack.SetCountLabel(&Label(sign, "Count", "0/0", {{0.5f, 0.5f}, {90, 40}, {20.0f, -26.0f}}, 28.0f));
}

void LinkCurrencies(const BarrackSettings& settings, BarrackController& barrack,
                    FormationController& formation, LevelBuildContext& context) {
    // The economy is linked after the barrack is built, so both components are held by handle and
    // checked again in the callback.
    const engine::Handle<BarrackController> handle(barrack);
    const engine::Handle<FormationController> formationHandle(formation);
    context.Link(settings.economy, [handle, formationHandle, settings](engine::SceneObject& economy) {
        const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
        BarrackController* linked = handle.Get();
        if (idle == nullptr || linked == nullptr)
            return;
        // When the currency is missing, amount stays unset and the warning names the id. A missing
        // kingdom currency below is passed over without a message.
        if (IdleFramework::CurrencyController* soldiers =
                idle->GetCurrency(settings.soldierCurrency.target.id))
            linked->amount = {soldiers->GetCurrencyData(), settings.amount};
        else
            engine::Log::Warning("[BarrackBuilder] no currency '" + settings.soldierCurrency.target.id +
                                 "' in the economy to count the soldiers; the barrack recruits nobody");
        if (IdleFramework::CurrencyController* kingdoms =
                idle->GetCurrency(settings.kingdomCurrency.target.id))
            linked->kingdomCurrency = kingdoms->GetCurrencyData();
        // Turns the ids of the price list into the currencies of this economy, which is why the
        // cost cannot be set while building.
        linked->cost = LevelAmount::Resolve(settings.cost, *idle, "BarrackBuilder");
        // Checked on its own, so a barrack whose formation is gone still gets its currencies and
        // prices.
        if (FormationController* troops = formationHandle.Get())
            troops->rewards = LevelAmount::Resolve(settings.formation.rewards, *idle, "BarrackBuilder");
    });
}

engine::SceneObject* BuildBarrack(const BarrackSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Barrack " + settings.id.id);
    settings.placement.ApplyTo(root.GetTransform());
    // The hall, zone, formation, spawn point and recruit all go under this child; the root carries
    // the placement.
    engine::SceneObject& content = context.CreateChild("Content", root);
    BuildHall(context, content);

    engine::SceneObject& zone = context.CreateChild("Zone", content);
    zone.GetTransform().SetLocalPosition(settings.zone.position);
    // No radius is set here: the ground's controller sizes this volume to the zone's radius when
    // AddTo applies its settings.
    auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
    ZoneGround ground;
    ground.radius = settings.zone.radius;
    ground.color = kZoneGround;
    ground.AddTo(zone, context, &volume);
    auto& barrack = zone.AddComponent<BarrackController>();
    barrack.recruitTime = settings.recruitTime;
    barrack.maxSoldiers = settings.maxSoldiers;
    barrack.maxSoldiersIncreasePerKingdom = settings.maxSoldiersIncreasePerKingdom;
    barrack.SetProgressCircle(&AddProgressCircle(context, zone, settings.zone.radius * kProgressRadius));
    // The trigger goes on the same object as the volume and the controller, and is told which
    // controller to drive.
    auto& trigger = zone.AddComponent<InteractionTrigger>();
    trigger.timeout = settings.zone.timeout;
    trigger.SetController(&barrack);
    // Only the number of prices is known now, which is enough to size the sign; the amounts follow
    // with the economy.
    BuildSign(zone, barrack, settings.cost.size());

    engine::SceneObject& troops = context.CreateChild("Formation", content);
    troops.GetTransform().SetLocalPosition(settings.formation.position);
    auto& formation = troops.AddComponent<FormationController>();
    formation.distance = settings.formation.distance;
    formation.rewardXp = settings.formation.rewardXp;
    barrack.SetFormation(&formation);

    engine::SceneObject& spawn = context.CreateChild("Spawn", content);
    spawn.GetTransform().SetLocalPosition(settings.spawn);
    barrack.SetSpawnPosition(&spawn);
    // Built under the content, so the style link on the root reaches it as well.
    SoldierController& recruit = settings.soldier.Build(context, &content, "Recruit");
    // Switched off because it serves as the template for soldiers and is not one of the troops
    // itself.
    recruit.GetObject().SetActive(false);
    barrack.SetSoldierTemplate(&recruit);

    // The link searches below the root when it runs, so it finds the style controllers of the
    // whole finished barrack.
    StyleBuilder::LinkStyle(context, settings.style, root);
    LinkCurrencies(settings, barrack, formation, context);
    if (settings.feature.Any())
        settings.feature.AddTo(root, content, context);
    // The id stands for the zone, not the root, so an entry that refers to the barrack gets the
    // object with the BarrackController on it.
    context.Register(settings.id, zone);
    return &root;
}

}  // namespace

BuildStep BarrackBuilder::Read(LevelNode& entry) const {
    // The entry is read and checked once, here; the returned step needs only its copy of the
    // settings.
    const BarrackSettings settings = ReadBarrack(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildBarrack(settings, context);
    };
}

}  // namespace crownfield
