#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {

class SceneObject;

// A loaded scene: its root objects in order. Objects of a scene that is still being built run no hooks
// until the scene is activated.
class Scene {
public:
    Scene(int buildIndex, std::string name, uint64_t seed)
        : buildIndex_(buildIndex), name_(std::move(name)), random_(seed) {}

    int GetBuildIndex() const { return buildIndex_; }
    const std::string& GetName() const { return name_; }
    bool IsActivated() const { return activated_; }
    bool IsUnloading() const { return unloading_; }
    const std::vector<SceneObject*>& GetRootObjects() const { return roots_; }
    // The scene's own generator, seeded from the game's seed and the build index.
    Random& GetRandom() { return random_; }

private:
    friend class World;
    friend class SceneObject;
    friend class SceneManager;

    int buildIndex_;
    std::string name_;
    std::vector<SceneObject*> roots_;
    bool activated_ = false;
    bool unloading_ = false;
    Random random_;
};

}  // namespace engine
