/*
 * Reads a style entry into plain values, then returns a step that creates an object holding them
 * as a StyleAsset. LinkStyle is the other half: it finds that asset through the reference and
 * gives its style to the controllers of a styled object.
 */
#include "military/StyleBuilder.h"

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "military/StyleAsset.h"
#include "military/StyleController.h"

namespace crownfield {

namespace {

constexpr engine::Color kMeadow{0.37f, 0.61f, 0.21f, 1.0f};

}  // namespace

BuildStep StyleBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    StyleData style;
    style.name = id.id;
    style.mainColor = entry.RequireColor("mainColor");
    // The main colour has to be read first, as it is the fallback here.
    style.secondaryColor = entry.OptionalColor("secondaryColor", style.mainColor);
    style.grassColor = entry.OptionalColor("grassColor", kMeadow);
    const bool main = entry.OptionalBool("main", false);
    return [id, style, main](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Style " + id.id);
        auto& asset = object.AddComponent<StyleAsset>();
        // One StyleData is made per built object, and the linked controllers share it by pointer.
        asset.SetStyle(std::make_shared<StyleData>(style));
        asset.SetMain(main);
        context.Register(id, object);
        return &object;
    };
}

void StyleBuilder::LinkStyle(LevelBuildContext& context, const LevelReference& style,
                             engine::SceneObject& root) {
    // The link runs later, so it holds a handle and skips a root that is gone by then.
    const engine::Handle<engine::SceneObject> styled(root);
    context.Link(style, [styled](engine::SceneObject& styleObject) {
        const StyleAsset* asset = styleObject.GetComponent<StyleAsset>();
        const engine::SceneObject* target = styled.Get();
        if (asset == nullptr || target == nullptr)
            return;
        // The search also covers inactive objects, such as a barrack's switched-off recruit.
        for (StyleController* looks : target->GetComponentsInChildren<StyleController>(true)) {
            looks->SetStyleData(asset->Style());
            looks->Apply(asset->Style());
        }
    });
}

}  // namespace crownfield
