/*
 * Reads a canvas's name, sort order and scaling values into a settings struct, reports values out
 * of range on the entry, and returns a step that creates the canvas object from a copy of that
 * struct.
 */
#include "ui/CanvasBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {

namespace {

struct CanvasSettings {
    std::string name;
    int sortOrder = 0;
    engine::Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
};

}  // namespace

BuildStep CanvasBuilder::Read(LevelNode& entry) const {
    CanvasSettings settings;
    settings.name = entry.OptionalString("name", "Canvas");
    // The struct's initial values double as the defaults: each is passed as the fallback for its
    // own key, so a default is changed in the struct alone.
    settings.sortOrder = entry.OptionalInt("sortOrder", settings.sortOrder);
    settings.referenceResolution = entry.OptionalVector2("referenceResolution", settings.referenceResolution);
    if (settings.referenceResolution.x <= 0.0f || settings.referenceResolution.y <= 0.0f)
        entry.Error("referenceResolution", "must be greater than 0 in both directions");
    settings.matchWidthOrHeight = entry.OptionalFloat("matchWidthOrHeight", settings.matchWidthOrHeight);
    // Both ends are allowed: in the usual canvas scaling 0 follows the width, 1 the height, and
    // 0.5 weighs them equally.
    if (settings.matchWidthOrHeight < 0.0f || settings.matchWidthOrHeight > 1.0f)
        entry.Error("matchWidthOrHeight", "must be between 0 and 1");
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        // Created through the interface factory under the context's parent, unlike the other
        // builders' objects, which come from the context itself.
        engine::SceneObject& object =
            engine::ui::CreateUiObject(context.GetWorld(), settings.name, context.GetParent());
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        canvas.SetSortOrder(settings.sortOrder);
        canvas.SetScaleMode(engine::ui::CanvasScaleMode::ScaleWithScreenSize);
        canvas.SetReferenceResolution(settings.referenceResolution);
        canvas.SetMatchWidthOrHeight(settings.matchWidthOrHeight);
        return &object;
    };
}

}  // namespace crownfield
