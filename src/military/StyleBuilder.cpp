#include "military/StyleBuilder.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "military/StyleAsset.h"

namespace crownfield {

namespace {

constexpr engine::Color kMeadow{0.37f, 0.61f, 0.21f, 1.0f};

}  // namespace

BuildStep StyleBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    StyleData style;
    style.name = id.id;
    style.mainColor = entry.RequireColor("mainColor");
    style.secondaryColor = entry.OptionalColor("secondaryColor", style.mainColor);
    style.grassColor = entry.OptionalColor("grassColor", kMeadow);
    const bool main = entry.OptionalBool("main", false);
    return [id, style, main](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Style " + id.id);
        auto& asset = object.AddComponent<StyleAsset>();
        asset.SetStyle(std::make_shared<StyleData>(style));
        asset.SetMain(main);
        context.Register(id, object);
        return &object;
    };
}

}  // namespace crownfield
