#include "engine/ui/UiObjectFactory.h"

#include "engine/core/Layers.h"

namespace engine::ui {

SceneObject& CreateUiObject(World& world, std::string name, SceneObject* parent) {
    SceneObject& object = world.CreateObject(std::move(name), parent);
    int uiLayer = Layers::NameToLayer("UI");
    if (uiLayer >= 0)
        object.SetLayer(uiLayer);
    object.AddComponent<RectTransform>();
    return object;
}

Canvas& CreateCanvas(World& world, std::string name, int sortOrder) {
    SceneObject& object = CreateUiObject(world, std::move(name));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

}  // namespace engine::ui
