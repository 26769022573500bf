#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/InvariantChecks.h"
#include "content/PrefabBuilder.h"
#include "content/SummaryLines.h"

namespace crownfield {

// What the game's subsystems register for its levels: the prefab builders by kind name ("landTile",
// "tree", "camera", ...), which the loader finds by the entry's "kind" field, the lines each subsystem
// adds to the summary of a headless run, and the rules of the game's state each subsystem states (checked
// after every frame in builds with debug checks). Each subsystem fills it from its RegisterKinds.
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

    SummaryLines& Summary() { return summary_; }
    const SummaryLines& Summary() const { return summary_; }
    InvariantChecks& Invariants() { return invariants_; }
    const InvariantChecks& Invariants() const { return invariants_; }

private:
    std::map<std::string, std::shared_ptr<const PrefabBuilder>, std::less<>> builders_;
    SummaryLines summary_;
    InvariantChecks invariants_;
};

}  // namespace crownfield
