#pragma once

#include <string>
#include <vector>

#include "content/PrefabBuilder.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace crownfield {

// One entry of a level, checked and ready to build: its kind, where it is in the file, the step that
// builds it and its child entries.
struct LevelEntry {
    std::string kind;
    std::string path;
    BuildStep build;
    std::vector<LevelEntry> children;
};

// A level that passed every check. Building it can be repeated (each load of the game scene builds a
// fresh copy) and never fails on bad data.
class LevelData {
public:
    LevelData(std::string name, std::vector<LevelEntry> entries)
        : name_(std::move(name)), entries_(std::move(entries)) {}

    const std::string& GetName() const { return name_; }
    const std::vector<LevelEntry>& Entries() const { return entries_; }

    // Creates the level's objects in the scene being built (or the active one), entries in file order,
    // then resolves the references between them.
    void Build(engine::World& world) const;

private:
    static void BuildEntry(const LevelEntry& entry, engine::SceneObject* parent, LevelBuildContext& context);

    std::string name_;
    std::vector<LevelEntry> entries_;
};

}  // namespace crownfield
