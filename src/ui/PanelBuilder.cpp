/*
 * Reads a panel's name, colour and placement from its level entry, then returns a step that
 * creates the element under the context's parent, places it and tints its Image.
 */
#include "ui/PanelBuilder.h"

#include <string>

#include "content/RectPlacement.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {

namespace {

constexpr engine::Color kDarkGlass{0.08f, 0.10f, 0.14f, 0.7f};

}  // namespace

BuildStep PanelBuilder::Read(LevelNode& entry) const {
    const std::string name = entry.OptionalString("name", "Panel");
    const engine::Color color = entry.OptionalColor("color", kDarkGlass);
    const RectPlacement placement = RectPlacement::Read(entry);
    // Captured by value, because the step runs after Read has returned and its locals are gone.
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object =
            engine::ui::CreateUiObject(context.GetWorld(), name, context.GetParent());
        placement.ApplyTo(*object.GetComponent<engine::ui::RectTransform>());
        object.AddComponent<engine::ui::Image>().SetColor(color);
        return &object;
    };
}

}  // namespace crownfield
