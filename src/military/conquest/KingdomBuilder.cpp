/*
 * Builds a kingdom in two stages. Reading turns the entry into plain settings; the build step then
 * creates the kingdom's object and asks the context for links to the objects of other entries.
 * Through those links the kingdom receives its currency, flag, formations and tiles, and collects
 * the style controllers to repaint on capture. The links hold a handle to the kingdom and do
 * nothing when it comes back empty. The style's link has to be asked for before those of the land,
 * which use its result.
 */
#include "military/conquest/KingdomBuilder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SavedEntityId.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "military/StyleAsset.h"
#include "military/StyleBuilder.h"
#include "military/StyleController.h"
#include "military/army/EnemyCampBuilder.h"
#include "military/army/FormationController.h"
#include "military/conquest/BannerBuilder.h"
#include "military/conquest/CameraShotPrefab.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/FlagController.h"
#include "military/conquest/KingdomController.h"
#include "military/conquest/KingdomFlagBuilder.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/LandTileController.h"
#include "tiles/TileController.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

namespace {

using StyleHolder = std::shared_ptr<std::shared_ptr<const StyleData>>;

// The build step carries a copy of this, so nothing in it may point into the entry it was read
// from.
struct KingdomSettings {
    SavedLevelId id;
    LevelReference economy;
    LevelReference currency;
    LevelReference style;
    LevelReference flag;
    std::vector<LevelReference> camps;
    std::vector<LevelReference> land;
    std::vector<LevelReference> banners;
    std::vector<LevelReference> unlockWithFlag;
    std::optional<CameraShotPrefab> camera;
};

KingdomSettings ReadKingdom(LevelNode& entry) {
    KingdomSettings kingdom;
    kingdom.id = entry.RequireSavedId(KingdomBuilder::kIdSpace, KingdomBuilder::kSavePrefix);
    kingdom.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    // Without the field, a reference to "kingdoms" is made by hand, with the path the field would
    // have had, so a later warning can still say where to look.
    kingdom.currency =
        entry.Has("currency")
            ? entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace)
            : LevelReference{{IdleFramework::EconomyBuilder::kCurrencyIdSpace, "kingdoms"},
                             entry.PathOf("currency")};
    kingdom.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    kingdom.flag = entry.RequireReference("flag", KingdomFlagBuilder::kIdSpace);
    kingdom.camps = entry.OptionalReferenceArray("camps", EnemyCampBuilder::kIdSpace);
    kingdom.land = entry.OptionalReferenceArray("land", TilePrefab::kIdSpace);
    kingdom.banners = entry.OptionalReferenceArray("banners", BannerBuilder::kIdSpace);
    kingdom.unlockWithFlag = entry.OptionalReferenceArray("unlockWithFlag", TilePrefab::kIdSpace);
    kingdom.camera = CameraShotPrefab::Read(entry, "camera");
    return kingdom;
}

// Everything under `object` that takes a style, hidden parts too, joins the repaint.
void PaintAllUnder(const engine::SceneObject& object, KingdomController& kingdom) {
    // Only controllers that exist when this runs are found; one added afterwards has to join the
    // repaint by itself, as StyleLand does for the ground it styles.
    for (StyleController* styled : object.GetComponentsInChildren<StyleController>(true))
        kingdom.AddPaintOnCapture(*styled);
}

// The tile's ground draws its colour through the grass colour property from now on, so the kingdom's
// grass shows on it, and the player's once it is captured.
void StyleLand(engine::SceneObject& tile, KingdomController& kingdom,
               const std::shared_ptr<const StyleData>& style, const std::string& path) {
    auto* land = tile.GetComponent<LandTileController>();
    engine::SceneObject* groundObject = land != nullptr ? land->BasicTile() : nullptr;
    auto* ground =
        groundObject != nullptr ? groundObject->GetComponent<engine::render::MeshRenderer>() : nullptr;
    if (ground == nullptr) {
        engine::Log::Warning("[KingdomBuilder] " + path + ": '" + tile.GetName() +
                             "' has no land to paint (a bridge?); it stays as it is");
        return;
    }
    // Reached only when there is ground to paint, so a tile without it is neither tied to the
    // kingdom nor repainted.
    land->SetConnectedKingdom(&kingdom);
    engine::render::Material& material = *ground->GetMaterial();
    // The current colour is copied into the grass property before the material switches to drawing
    // from it; the other way round, the ground would take whatever that property held. This is
    // what a tile shows when no style is found.
    material.SetColor(StyleController::GRASS_COLOR_PROPERTY, material.GetColor());
    material.SetColorProperty(std::string(StyleController::GRASS_COLOR_PROPERTY));
    auto& styled = groundObject->AddComponent<StyleController>();
    styled.SetGrassColorRenderers({ground});
    // The style is empty when the linked object has no StyleAsset. The ground then keeps its own
    // colour until the capture but still joins the repaint below.
    if (style) {
        styled.SetStyleData(style);
        styled.Apply(style);
    }
    kingdom.AddPaintOnCapture(styled);
}

void LinkEconomy(const KingdomSettings& settings, const engine::Handle<KingdomController>& handle,
                 LevelBuildContext& context) {
    // The currency reference is copied into the closure, because the link may run after the
    // settings passed in are gone.
    context.Link(settings.economy, [handle, currency = settings.currency](engine::SceneObject& economy) {
        const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
        KingdomController* kingdom = handle.Get();
        if (idle == nullptr || kingdom == nullptr)
            return;
        if (IdleFramework::CurrencyController* count = idle->GetCurrency(currency.target.id))
            kingdom->kingdomCurrency = count->GetCurrencyData();
        else
            engine::Log::Warning("[KingdomBuilder] " + currency.path + ": no currency '" +
                                 currency.target.id +
                                 "' in the economy; the kingdom's capture counts nowhere");
    });
}

void LinkFlag(const KingdomSettings& settings, const engine::Handle<KingdomController>& handle,
              LevelBuildContext& context) {
    context.Link(settings.flag, [handle](engine::SceneObject& flag) {
        KingdomController* kingdom = handle.Get();
        if (kingdom == nullptr)
            return;
        kingdom->SetFlag(flag.GetComponent<FlagController>());
        // The flag is an entry of its own and is not placed under the kingdom here, so its zones
        // are told their kingdom directly. A zone works out its hint size from the kingdom's
        // radius once, in Awake, and SetKingdom does not repeat that; the full size therefore
        // needs the kingdom to be set by then.
        for (FlagCaptureController* zone : flag.GetComponentsInChildren<FlagCaptureController>(true))
            zone->SetKingdom(kingdom);
        PaintAllUnder(flag, *kingdom);
    });
}

void LinkLists(const KingdomSettings& settings, const engine::Handle<KingdomController>& handle,
               LevelBuildContext& context) {
    for (const LevelReference& camp : settings.camps) {
        context.Link(camp, [handle](engine::SceneObject& object) {
            if (KingdomController* kingdom = handle.Get()) {
                // A camp may hold several formations, switched-off ones included, and each joins
                // the kingdom's defenders.
                for (FormationController* formation :
                     object.GetComponentsInChildren<FormationController>(true))
                    kingdom->AddFormation(*formation);
                PaintAllUnder(object, *kingdom);
            }
        });
    }
    for (const LevelReference& banner : settings.banners) {
        context.Link(banner, [handle](engine::SceneObject& object) {
            if (KingdomController* kingdom = handle.Get())
                PaintAllUnder(object, *kingdom);
        });
    }
    for (const LevelReference& tile : settings.unlockWithFlag) {
        context.Link(tile, [handle](engine::SceneObject& object) {
            KingdomController* kingdom = handle.Get();
            // An object without a TileController is passed over silently, unlike land without
            // ground, which logs a warning.
            if (auto* unlockable = object.GetComponent<TileController>();
                kingdom != nullptr && unlockable != nullptr)
                kingdom->AddUnlockWithFlag(*unlockable);
        });
    }
}

// The land takes the kingdom's grass: the style's link runs first (links run in the order asked), so the
// land's links find it in the holder.
void LinkLand(const KingdomSettings& settings, const engine::Handle<KingdomController>& handle,
              LevelBuildContext& context) {
    // Only the land's links read the style, so a kingdom without land does not ask for it.
    if (settings.land.empty())
        return;
    // Two levels of pointer are needed. Every closure copies the outer one and so shares a single
    // slot, while the inner one stays empty until the style's link fills it. Capturing the inner
    // pointer itself would give each tile the empty value it had at this moment.
    const StyleHolder style = std::make_shared<std::shared_ptr<const StyleData>>();
    context.Link(settings.style, [style](engine::SceneObject& object) {
        if (const StyleAsset* asset = object.GetComponent<StyleAsset>())
            *style = asset->Style();
    });
    for (const LevelReference& tile : settings.land) {
        // The path goes along only for the warning about a tile that has no ground.
        context.Link(tile, [handle, style, path = tile.path](engine::SceneObject& object) {
            if (KingdomController* kingdom = handle.Get())
                StyleLand(object, *kingdom, *style, path);
        });
    }
}

engine::SceneObject* BuildKingdom(const KingdomSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Kingdom " + settings.id.level.id);
    // Two ids are in use: for the level id "east", the saved one is "kingdom:east", while the
    // object's name, the kingdom's own id and the registration below use the plain "east".
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    auto& kingdom = root.AddComponent<KingdomController>();
    kingdom.id = settings.id.level.id;
    if (settings.camera)
        kingdom.SetVirtualCamera(&settings.camera->Build(context, root));
    // The handle is made once the component exists, and each link function copies it into its
    // closures in place of a raw pointer.
    const engine::Handle<KingdomController> handle(kingdom);
    LinkEconomy(settings, handle, context);
    LinkFlag(settings, handle, context);
    LinkLand(settings, handle, context);
    LinkLists(settings, handle, context);
    context.Register(settings.id.level, root);
    return &root;
}

}  // namespace

BuildStep KingdomBuilder::Read(LevelNode& entry) const {
    const KingdomSettings settings = ReadKingdom(entry);
    // Captured by value: the settings have to outlive this call, since the build step runs after
    // Read has returned.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildKingdom(settings, context);
    };
}

}  // namespace crownfield
