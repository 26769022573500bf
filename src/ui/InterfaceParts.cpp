/*
 * Creates the basic interface objects, each function building on a simpler one: Element makes a
 * placed rectangle, Panel, Icon and Label add a graphic to it, and CaptionButton combines a Panel
 * with a Label. The returned references point to components or objects inside the scene, under the
 * given parent.
 */
#include "ui/InterfaceParts.h"

#include "engine/core/World.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjectFactory.h"

namespace crownfield::InterfaceParts {

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, const Box& box) {
    engine::SceneObject& object = engine::ui::CreateUiObject(parent.GetWorld(), std::move(name), &parent);
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    // Putting both anchors on one point makes the size delta the element's full size, whatever the
    // parent's size. As the pivot is the same point, the position is the offset between matching
    // corners: anchor {1, 1} with position {-16, -16} puts the top right corner 16 units inside
    // the parent's.
    rect.SetAnchors(box.anchor, box.anchor);
    rect.SetPivot(box.anchor);
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition(box.position);
    return object;
}

engine::SceneObject& Stretched(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = engine::ui::CreateUiObject(parent.GetWorld(), std::move(name), &parent);
    object.GetComponent<engine::ui::RectTransform>()->StretchToParent();
    return object;
}

engine::ui::Image& Panel(engine::SceneObject& parent, std::string name, const Box& box, engine::Color color) {
    auto& image = Element(parent, std::move(name), box).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

engine::ui::Image& Icon(engine::SceneObject& parent, std::string name, std::string_view icon,
                        const Box& box) {
    auto& image = Element(parent, std::move(name), box).AddComponent<engine::ui::Image>();
    // Without an icon library among the world's services, the image is still created and simply
    // gets no sprite.
    if (const auto* icons = parent.GetWorld().GetServices().Find<engine::ui::IconLibrary>())
        image.SetSprite(icons->Find(icon));
    image.SetPreserveAspect(true);
    // Icons are decoration: they let a press through to whatever lies behind, such as a button's
    // face.
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Text& Label(engine::SceneObject& parent, std::string name, std::string text, const Box& box,
                        float fontSize, engine::ui::Alignment alignment) {
    auto& label = Element(parent, std::move(name), box).AddComponent<engine::ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(kTextColor);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& CaptionButton(engine::SceneObject& parent, std::string name, std::string caption,
                                  const Box& box, engine::Color color) {
    engine::ui::Image& face = Panel(parent, std::move(name), box, color);
    engine::SceneObject& object = face.GetObject();
    // The caption fills the whole button but takes no raycasts, so the face still receives the
    // press. Its dark colour replaces the light one that Label has set.
    engine::ui::Text& text =
        Label(object, "Caption", std::move(caption), {{0.5f, 0.5f}, box.size, {}}, 28.0f);
    text.SetColor({0.10f, 0.09f, 0.06f, 1.0f});
    return object.AddComponent<engine::ui::Button>();
}

}  // namespace crownfield::InterfaceParts
