#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class World;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Scenes by build index. Each build index has a function that produces the scene's content; loading
// builds it inactive and then activates it (every component constructed before any hook runs).
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }

    // Loads at once; returns nullptr (with a log line) for an unknown build index.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames; with activation held the progress stops at 0.9.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects at the next frame; nullptr when no such scene is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    size_t SceneCount() const { return scenes_.size(); }
    Scene* GetSceneAt(size_t index) const { return index < scenes_.size() ? scenes_[index].get() : nullptr; }
    // The scene new root objects go to: the one being built, else the active one (made when missing).
    Scene& SceneForNewObjects();
    // Moves a root object out of its scene into the scene that survives every load.
    void KeepAcrossLoads(SceneObject& object);
    Scene* PersistentScene() const { return persistentScene_; }

    // Seeds the generators of scenes loaded from now on (a fixed seed makes headless runs reproducible).
    void SetSeed(uint64_t seed) { seed_ = seed; }
    uint64_t GetSeed() const { return seed_; }

    // Advances pending loads and unloads; once per frame.
    void Update();

    Event<Scene&> onSceneLoaded;
    Event<Scene&> onSceneUnloaded;

private:
    struct Registration {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> operation;
    };

    Scene& BuildAndActivate(int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    Scene& AddScene(int buildIndex, std::string name);

    World& world_;
    std::map<int, Registration> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;
    uint64_t seed_ = 20261223;
};

}  // namespace engine
