/*
 * Returns a step that creates a named element, stretches it over its parent and leaves the
 * trimming to a SafeAreaFitter.
 */
#include "ui/SafeAreaBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {

BuildStep SafeAreaBuilder::Read(LevelNode& entry) const {
    const std::string name = entry.OptionalString("name", "Safe Area");
    // The name is copied into the step, which outlives this call.
    return [name](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object =
            engine::ui::CreateUiObject(context.GetWorld(), name, context.GetParent());
        object.GetComponent<engine::ui::RectTransform>()->StretchToParent();
        object.AddComponent<engine::ui::SafeAreaFitter>();
        return &object;
    };
}

}  // namespace crownfield
