#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/LevelReference.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace crownfield {

// What the build steps of one level share while they create a scene: the world, where the current
// entry's objects go, the built objects by id, and the links that wait until every entry is built.
class LevelBuildContext {
public:
    explicit LevelBuildContext(engine::World& world) : world_(world) {}

    engine::World& GetWorld() const { return world_; }
    // The parent of the entry being built (nullptr: a root of the scene).
    engine::SceneObject* GetParent() const { return parent_; }
    void SetParent(engine::SceneObject* parent) { parent_ = parent; }

    // A new object under the current entry's parent.
    engine::SceneObject& CreateObject(std::string name);
    // A new object under `parent` (the parts of a prefab).
    engine::SceneObject& CreateChild(std::string name, engine::SceneObject& parent);

    // Makes `object` the target of references to `id`.
    void Register(const LevelId& id, engine::SceneObject& object);
    engine::SceneObject* Find(const LevelId& id) const;
    // Calls `link` with the referenced object once every entry is built (so forward references work).
    void Link(const LevelReference& reference, std::function<void(engine::SceneObject&)> link);
    // Runs the waiting links in the order they were asked for; a reference whose target was never
    // registered is logged and skipped.
    void RunLinks();

private:
    struct PendingLink {
        LevelReference reference;
        std::function<void(engine::SceneObject&)> link;
    };

    static std::string Key(const LevelId& id) { return id.space + '\n' + id.id; }

    engine::World& world_;
    engine::SceneObject* parent_ = nullptr;
    std::map<std::string, engine::SceneObject*> registered_;
    std::vector<PendingLink> links_;
};

}  // namespace crownfield
