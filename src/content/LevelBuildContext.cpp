/*
 * Creates objects for the build steps, records them by id and holds back the links between them
 * until the level is complete. A target must be registered before RunLinks, which resolves the
 * ids.
 */
#include "content/LevelBuildContext.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace crownfield {

engine::SceneObject& LevelBuildContext::CreateObject(std::string name) {
    return world_.CreateObject(std::move(name), parent_);
}

engine::SceneObject& LevelBuildContext::CreateChild(std::string name, engine::SceneObject& parent) {
    return world_.CreateObject(std::move(name), &parent);
}

void LevelBuildContext::Register(const LevelId& id, engine::SceneObject& object) {
    // Registering an id again replaces the earlier object.
    registered_[Key(id)] = &object;
}

engine::SceneObject* LevelBuildContext::Find(const LevelId& id) const {
    auto found = registered_.find(Key(id));
    return found == registered_.end() ? nullptr : found->second;
}

void LevelBuildContext::Link(const LevelReference& reference,
                             std::function<void(engine::SceneObject&)> link) {
    links_.push_back({reference, std::move(link)});
}

void LevelBuildContext::RunLinks() {
    std::vector<PendingLink> links;
    // The list is taken out first, so a link that asks for another link does not disturb the loop.
    // The new one goes into the emptied list and waits for the next RunLinks.
    links.swap(links_);
    for (PendingLink& pending : links) {
        engine::SceneObject* target = Find(pending.reference.target);
        if (target == nullptr) {
            engine::Log::Error("[Level] " + pending.reference.path + ": " + pending.reference.target.space +
                               " '" + pending.reference.target.id + "' was declared but never built");
            continue;
        }
        pending.link(*target);
    }
}

}  // namespace crownfield
