/*
 * Reads a "miningZone" entry into plain settings and returns a step that later builds the scene
 * objects from them. The step makes a placed root, a content child with the volume, controller and
 * trigger, and the nodes beneath that child. A node gets a hidden template, a parent for its
 * visual, its looks, a hit effect and a piece. The currencies belong to another entry, so they are
 * attached through a link to the economy, which also supplies the picture for the hint sign.
 */
#include "resources/nodes/MiningZoneBuilder.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/render/WorldIcon.h"
#include "engine/ui/IconLibrary.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "idle/StaticModifierController.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/ZoneGround.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/ResourceController.h"
#include "resources/nodes/ResourceNodeArt.h"
#include "resources/nodes/ResourceVisualController.h"
#include "tiles/TileFeatureController.h"
#include "tiles/TileFeaturePrefab.h"

namespace crownfield {

namespace {

constexpr engine::Color kGround{0.78f, 0.66f, 0.43f, 1.0f};
constexpr float kGroundLift = 0.08f;
// The rim lies 0.04 above the ground patch, which keeps the two surfaces apart.
constexpr float kRimLift = 0.12f;
// At the default zone radius of 4 the rim is 0.4 wide.
constexpr float kRimWidth = 0.1f;  // share of the radius
constexpr float kSignIconSize = 2.2f;
constexpr float kSignIconHeight = 4.6f;  // over the sign's board

// The initial values double as the level format's defaults: ReadNode passes a field's own value as
// the fallback, so changing a number here changes the levels that leave it out.
struct NodeSettings {
    std::optional<LevelId> id;
    ResourceNodeArt::Type type = ResourceNodeArt::Type::Tree;
    std::string typeName;
    Placement placement;
    std::string variant;
    LevelReference currency;
    int hits = ResourceController::DEFAULT_HITS;
    int collectiblesPerHit = 1;
    float amountPerCollectible = 1.0f;
    float xpPerHit = 10.0f;
    float respawnTime = 10.0f;
};

// Defaults work as in NodeSettings. The nodes keep the order of the entry, which the pairing with
// currencies and the choice of the sign's icon rely on.
struct ZoneSettings {
    std::optional<LevelId> id;
    Placement placement;
    LevelReference economy;
    TileFeaturePrefab feature;
    float radius = 4.0f;
    float timeout = 0.3f;
    int damage = 1;
    float miningProwess = 1.0f;
    std::vector<NodeSettings> nodes;
};

NodeSettings ReadNode(LevelNode& entry) {
    NodeSettings node;
    node.id = entry.OptionalId(MiningZoneBuilder::kResourceIdSpace);
    // The four accepted names are taken by index, so TypeNames() must hold at least four, and a
    // fifth would not be accepted until it is added here.
    const std::span<const std::string_view> types = ResourceNodeArt::TypeNames();
    node.typeName = entry.RequireChoice("type", {types[0], types[1], types[2], types[3]});
    node.type = ResourceNodeArt::TypeNamed(node.typeName);
    node.placement = Placement::Read(entry);
    // The type has to be read before this, since the fallback is the first variant of that type.
    node.variant =
        entry.OptionalString("resourceType", std::string(ResourceNodeArt::Variants(node.type).front()));
    // With an empty type name there is no type to judge the variant by, so the variant is checked
    // only for a named one.
    if (!node.typeName.empty() && !ResourceNodeArt::HasVariant(node.type, node.variant)) {
        entry.Error("resourceType", "no variant '" + node.variant + "' of a " + node.typeName +
                                        " (its variants: " + ResourceNodeArt::VariantList(node.type) + ")");
    }
    node.currency = entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace);
    node.hits = ReadAtLeast(entry, "hits", node.hits, 1);
    node.collectiblesPerHit = ReadAtLeast(entry, "collectiblesPerHit", node.collectiblesPerHit, 0);
    node.amountPerCollectible = ReadPositive(entry, "amountPerCollectible", node.amountPerCollectible);
    node.xpPerHit = ReadNotNegative(entry, "xpPerHit", node.xpPerHit);
    node.respawnTime = ReadNotNegative(entry, "respawnTime", node.respawnTime);
    return node;
}

ZoneSettings ReadZone(LevelNode& entry) {
    ZoneSettings zone;
    zone.id = entry.OptionalId(MiningZoneBuilder::kIdSpace);
    zone.placement = Placement::Read(entry);
    zone.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    zone.feature = TileFeaturePrefab::Read(entry);
    zone.radius = ReadPositive(entry, "radius", zone.radius);
    zone.timeout = ReadNotNegative(entry, "timeout", zone.timeout);
    zone.damage = ReadAtLeast(entry, "damage", zone.damage, 1);
    zone.miningProwess = ReadPositive(entry, "miningProwess", zone.miningProwess);
    std::vector<LevelNode> nodes = entry.RequireObjectArray("nodes");
    // An empty list gets this message only when the entry really has the key "nodes"; an absent
    // key is not reported here.
    if (nodes.empty() && entry.Has("nodes"))
        entry.Error("nodes", "a mining zone needs at least one node");
    for (LevelNode& node : nodes)
        zone.nodes.push_back(ReadNode(node));
    return zone;
}

// Changes the first letter alone, so "woodPile" becomes "WoodPile"; an empty text stays empty. The
// cast to unsigned char is needed because toupper is undefined for negative character values.
std::string Capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The trampled ground of the zone and its rim, which grows while the hero stands inside.
ZoneGround Ground(float radius) {
    ZoneGround ground;
    ground.radius = radius;
    ground.color = kGround;
    ground.groundLift = kGroundLift;
    ground.rimLift = kRimLift;
    ground.rimWidth = kRimWidth;
    return ground;
}

// The node with its variants, its looks, its hit burst and its piece; it joins the zone.
ResourceController& BuildNode(const NodeSettings& settings, engine::SceneObject& zone,
                              MiningController& mining, LevelBuildContext& context) {
    engine::SceneObject& object = context.CreateChild(Capitalised(settings.typeName), zone);
    settings.placement.ApplyTo(object.GetTransform());
    auto& node = object.AddComponent<ResourceController>();
    node.SetHits(settings.hits);
    node.collectiblesPerHit = settings.collectiblesPerHit;
    node.amountPerCollectible = settings.amountPerCollectible;
    node.xpPerHit = settings.xpPerHit;
    node.respawnTime = settings.respawnTime;

    // The template is a source of copies and stays inactive itself: ResourceController::Spawn
    // copies it under "Visual" and activates the copy.
    engine::SceneObject& visualTemplate = context.CreateChild("Template", object);
    ResourceNodeArt::BuildVariants(settings.type, visualTemplate, context);
    visualTemplate.SetActive(false);
    node.SetResourceTemplate(&visualTemplate);
    node.SetContent(&context.CreateChild("Visual", object));
    ResourceVisualController& looks =
        ResourceNodeArt::AddLooks(settings.type, object, visualTemplate, settings.variant);
    looks.SetHitFx(&ResourceNodeArt::BuildHitEffect(settings.type, object, context));
    // The piece is built from the currency's id, which is known already; the currency data reaches
    // the node later, in LinkCurrencies.
    engine::SceneObject& piece = ResourceNodeArt::BuildPiece(settings.currency.target.id, object, context);
    node.SetCollectibleTemplate(piece.GetComponent<CollectibleController>());
    mining.AddOre(node);
    if (settings.id)
        context.Register(*settings.id, object);
    return node;
}

// The icon of the hint's currency over the hint sign.
engine::render::WorldIcon& AddIcon(engine::SceneObject& hint, LevelBuildContext& context) {
    // The icon gets its size and place now and its picture in ShowIcon, once the currency has been
    // found.
    auto& icon = context.CreateChild("Icon", hint).AddComponent<engine::render::WorldIcon>();
    icon.SetSize({kSignIconSize, kSignIconSize});
    icon.SetOffset({0.0f, kSignIconHeight, 0.0f});
    return icon;
}

// Without an icon library among the world's services the icon is left as it is.
void ShowIcon(engine::render::WorldIcon& icon, const IdleFramework::CurrencyData& currency) {
    const auto* library = icon.GetWorld().GetServices().Find<engine::ui::IconLibrary>();
    if (library == nullptr)
        return;
    const engine::ui::Sprite sprite = library->Find(currency.Icon());
    // The sprite's area is an origin and a size, while the icon takes two opposite corners: x 0.25
    // with width 0.5 gives 0.25 and 0.75.
    icon.SetSprite(sprite.texture, {sprite.uv.x, sprite.uv.y},
                   {sprite.uv.x + sprite.uv.width, sprite.uv.y + sprite.uv.height});
}

// The nodes' currencies and the sign's icon, from the economy's idle manager.
void LinkCurrencies(const ZoneSettings& settings, const std::vector<ResourceController*>& nodes,
                    engine::render::WorldIcon* icon, LevelBuildContext& context) {
    // The callback gets handles and copied ids instead of raw pointers, so a node or sign that is
    // gone when it runs is skipped.
    std::vector<engine::Handle<ResourceController>> handles(nodes.begin(), nodes.end());
    std::vector<std::string> currencies;
    // Entry i here belongs to handle i, because the nodes were built by walking the same settings
    // in the same order.
    for (const NodeSettings& node : settings.nodes)
        currencies.push_back(node.currency.target.id);
    const engine::Handle<engine::render::WorldIcon> iconHandle(icon);
    context.Link(settings.economy, [handles, currencies, iconHandle](engine::SceneObject& economy) {
        for (size_t i = 0; i < handles.size(); ++i) {
            IdleFramework::CurrencyController* currency =
                IdleFramework::EconomyBuilder::FindCurrency(economy, currencies[i]);
            if (currency == nullptr) {
                engine::Log::Warning("[MiningZoneBuilder] no currency '" + currencies[i] +
                                     "' in the economy; the node's pieces credit nothing");
                // One unknown currency does not keep the other nodes from getting theirs; if it is
                // the first node's, the sign gets no picture.
                continue;
            }
            if (ResourceController* node = handles[i].Get())
                node->SetCurrency(currency->GetCurrencyData());
            // The sign has room for one picture, so the first node decides it. The handle is empty
            // when the zone has no sign.
            if (i == 0 && iconHandle)
                ShowIcon(*iconHandle.Get(), *currency->GetCurrencyData());
        }
    });
}

}  // namespace

BuildStep MiningZoneBuilder::Read(LevelNode& entry) const {
    const ZoneSettings settings = ReadZone(entry);
    // The step owns a copy of the settings, so it needs neither the entry nor the local variable
    // when it runs.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Mining Zone");
        settings.placement.ApplyTo(root.GetTransform());
        if (settings.id)
            context.Register(*settings.id, root);
        // The content is a separate child so that the tile feature can be given both objects: the
        // root that carries the placement, and the part to show and hide.
        engine::SceneObject& zone = context.CreateChild("Content", root);
        auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
        Ground(settings.radius).AddTo(zone, context, &volume);
        auto& mining = zone.AddComponent<MiningController>();
        mining.interactionType = InteractionType::Mine;
        mining.damage = settings.damage;
        // The factor applies before rounding: 1.5 on 1 piece per hit gives 1.5, and a blow of one
        // hit then throws out 2 pieces.
        auto& prowess = context.CreateChild("Mining Prowess", zone)
                            .AddComponent<IdleFramework::StaticModifierController>();
        prowess.SetModifier(settings.miningProwess);
        mining.SetMiningProwessModifier(&prowess);
        auto& trigger = zone.AddComponent<InteractionTrigger>();
        trigger.interactionType = InteractionType::Mine;
        trigger.timeout = settings.timeout;
        trigger.SetController(&mining);

        std::vector<ResourceController*> nodes;
        for (const NodeSettings& node : settings.nodes)
            nodes.push_back(&BuildNode(node, zone, mining, context));

        engine::render::WorldIcon* icon = nullptr;
        // A zone without a tile, or with a feature that has no hint, leaves the icon null, which
        // LinkCurrencies accepts.
        if (settings.feature.Any()) {
            TileFeatureController& feature = settings.feature.AddTo(root, zone, context);
            if (engine::SceneObject* hint = feature.Hint())
                icon = &AddIcon(*hint, context);
        }
        LinkCurrencies(settings, nodes, icon, context);
        // The content is returned, not the root, so that the entry's children join what is shown
        // and hidden with the zone.
        return &zone;
    };
}

}  // namespace crownfield
