/*
 * Owns the prefab builders by kind name and looks them up for the level loader.
 */
#include "content/KindRegistry.h"

namespace crownfield {

bool KindRegistry::Register(std::string kind, std::shared_ptr<const PrefabBuilder> builder) {
    if (builder == nullptr)
        return false;
    // emplace leaves an existing entry alone and reports false in `second`.
    return builders_.emplace(std::move(kind), std::move(builder)).second;
}

// The result stays owned by the registry; nullptr means the kind is unknown.
const PrefabBuilder* KindRegistry::Find(std::string_view kind) const {
    auto found = builders_.find(kind);
    return found == builders_.end() ? nullptr : found->second.get();
}

std::vector<std::string> KindRegistry::Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, builder] : builders_)
        kinds.push_back(kind);
    return kinds;
}

}  // namespace crownfield
