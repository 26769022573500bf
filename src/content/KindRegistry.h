#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/PrefabBuilder.h"

namespace crownfield {

// The prefab builders by kind name ("landTile", "tree", "camera", ...). A new kind of entry only needs
// its builder registered here; the loader finds it by the entry's "kind" field.
class KindRegistry {
public:
    // Returns false (and keeps the first builder) when the kind is already registered.
    bool Register(std::string kind, std::shared_ptr<const PrefabBuilder> builder);
    template <class Builder, class... Args>
    bool Register(std::string kind, Args&&... args) {
        return Register(std::move(kind), std::make_shared<const Builder>(std::forward<Args>(args)...));
    }

    const PrefabBuilder* Find(std::string_view kind) const;
    std::vector<std::string> Kinds() const;

private:
    std::map<std::string, std::shared_ptr<const PrefabBuilder>, std::less<>> builders_;
};

}  // namespace crownfield
