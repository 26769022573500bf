/*
 * Turns an entry into a text object in two stages. Read collects the settings in a LabelSettings,
 * and the returned step creates the object under the context's parent, places its rectangle and
 * applies the settings to a Text component. The step no longer needs the entry.
 */
#include "ui/LabelBuilder.h"

#include <array>
#include <string>
#include <string_view>

#include "content/Placement.h"
#include "content/RectPlacement.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield {

namespace {

using engine::ui::Alignment;

// In the order of engine::ui::Alignment.
constexpr std::array<std::string_view, 9> kAlignmentNames{"upperLeft",  "upperCenter",  "upperRight",
                                                          "middleLeft", "middleCenter", "middleRight",
                                                          "lowerLeft",  "lowerCenter",  "lowerRight"};

Alignment ReadAlignment(LevelNode& entry) {
    // The choices are listed by index, so a name added to the table must be added here as well.
    const std::string name = entry.OptionalChoice(
        "alignment",
        {kAlignmentNames[0], kAlignmentNames[1], kAlignmentNames[2], kAlignmentNames[3], kAlignmentNames[4],
         kAlignmentNames[5], kAlignmentNames[6], kAlignmentNames[7], kAlignmentNames[8]},
        "middleCenter");
    // The index in the table is the enum's value, so the two must keep the same order:
    // "middleLeft" is found at index 3 and becomes the Alignment with value 3.
    for (size_t i = 0; i < kAlignmentNames.size(); ++i) {
        if (kAlignmentNames[i] == name)
            return static_cast<Alignment>(i);
    }
    // Reached only when no table name matches; it agrees with the default choice above.
    return Alignment::MiddleCenter;
}

// The initial values of fontSize, color and wrap double as the entry's defaults, because Read
// passes the current field as the fallback. Changing one here changes what an entry without that
// key gets.
struct LabelSettings {
    std::string name;
    std::string text;
    float fontSize = 32.0f;
    engine::Color color = engine::Color::White();
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;
    RectPlacement placement;
};

}  // namespace

BuildStep LabelBuilder::Read(LevelNode& entry) const {
    LabelSettings settings;
    settings.text = entry.RequireString("text");
    settings.name = entry.OptionalString("name", "Label");
    settings.fontSize = ReadPositive(entry, "fontSize", settings.fontSize);
    settings.color = entry.OptionalColor("color", settings.color);
    settings.alignment = ReadAlignment(entry);
    settings.wrap = entry.OptionalBool("wrap", settings.wrap);
    settings.placement = RectPlacement::Read(entry);
    // Settings are captured by value, since the local variable is gone by the time the step runs.
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object =
            engine::ui::CreateUiObject(context.GetWorld(), settings.name, context.GetParent());
        // The placement relies on CreateUiObject giving the object a RectTransform; the pointer is
        // dereferenced without a test.
        settings.placement.ApplyTo(*object.GetComponent<engine::ui::RectTransform>());
        auto& label = object.AddComponent<engine::ui::Text>();
        label.SetText(settings.text);
        label.SetFontSize(settings.fontSize);
        label.SetColor(settings.color);
        label.SetAlignment(settings.alignment);
        label.SetWrap(settings.wrap);
        return &object;
    };
}

}  // namespace crownfield
