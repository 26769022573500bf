/*
 * Works in two phases. Read takes every setting from the level entry at once and returns a build
 * step that holds them; running that step creates the banner. The root carries placement, saved id
 * and style link, while the mark's meshes go under a child named Content, which the step returns.
 */
#include "military/conquest/BannerBuilder.h"

#include <string>

#include "content/Placement.h"
#include "engine/core/SceneObject.h"
#include "military/StyleBuilder.h"
#include "military/conquest/KingdomArt.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileFeaturePrefab.h"

namespace crownfield {

namespace {

struct BannerSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference style;
    KingdomArt::Mark look = KingdomArt::Mark::Pennant;
    TileFeaturePrefab feature;
};

BannerSettings ReadBanner(LevelNode& entry) {
    BannerSettings banner;
    banner.id = entry.RequireSavedId(BannerBuilder::kIdSpace, BannerBuilder::kSavePrefix);
    banner.placement = Placement::Read(entry);
    banner.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    const auto names = KingdomArt::MarkNames();
    // An entry without a look gets the first name. The choices are listed one by one, so a further
    // mark has to be added here as well.
    banner.look = KingdomArt::MarkNamed(
        entry.OptionalChoice("look", {names[0], names[1], names[2]}, std::string(names[0])));
    banner.feature = TileFeaturePrefab::Read(entry);
    return banner;
}

}  // namespace

BuildStep BannerBuilder::Read(LevelNode& entry) const {
    const BannerSettings settings = ReadBanner(entry);
    // Captures the settings by value, because the step runs after this function's locals are gone.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Banner " + settings.id.level.id);
        settings.placement.ApplyTo(root.GetTransform());
        root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
        engine::SceneObject& content = context.CreateChild("Content", root);
        KingdomArt::Styled styled;
        KingdomArt::KingdomMark(settings.look, context, content, styled);
        styled.AddTo(content);
        StyleBuilder::LinkStyle(context, settings.style, root);
        if (settings.feature.Any())
            settings.feature.AddTo(root, content, context);
        // The root is registered under the level id, while the saved entity above uses the
        // separate saved id.
        context.Register(settings.id.level, root);
        return &content;
    };
}

}  // namespace crownfield
