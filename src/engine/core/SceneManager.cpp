/*
 * Owns the loaded scenes and takes them through building, activation and unloading. Immediate
 * loads and queued ones both end in BuildAndActivate, which runs the registered builder with
 * buildingScene_ set so that new root objects land in the right scene, then activates the result.
 * Unloads, whether queued or forced by a Single load, end in UnloadNow. Queued work moves only
 * when Update runs.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kUntitledSceneIndex = -1;
constexpr int kPersistentSceneIndex = -2;
constexpr float kHeldLoadProgress = 0.9f;
}  // namespace

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = Registration{std::move(name), std::move(builder)};
}

// The offset of 3 keeps the factor above zero for the special scenes: -2 gives 1 and -1 gives 2.
// Scenes are held by unique_ptr, so references to them survive growth of the list.
Scene& SceneManager::AddScene(int buildIndex, std::string name) {
    // Mix the build index in so that scenes loaded together draw different numbers.
    uint64_t sceneSeed = seed_ ^ (static_cast<uint64_t>(buildIndex + 3) * 0x9E3779B97F4A7C15ULL);
    scenes_.push_back(std::make_unique<Scene>(buildIndex, std::move(name), sceneSeed));
    return *scenes_.back();
}

Scene& SceneManager::SceneForNewObjects() {
    if (buildingScene_ != nullptr)
        return *buildingScene_;
    if (activeScene_ != nullptr)
        return *activeScene_;
    Scene& untitled = AddScene(kUntitledSceneIndex, "Untitled");
    untitled.activated_ = true;
    activeScene_ = &untitled;
    return untitled;
}

// Scenes marked for unloading are skipped, so a second unload request does not find the same scene
// again.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes_) {
        if (scene->buildIndex_ == buildIndex && !scene->unloading_)
            return scene.get();
    }
    return nullptr;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene != nullptr && scene->activated_)
        activeScene_ = scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!HasScene(buildIndex)) {
        Log::Error("[SceneManager] no scene is registered for build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return &BuildAndActivate(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!HasScene(buildIndex)) {
        Log::Error("[SceneManager] no scene is registered for build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, mode, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (scene == nullptr)
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    scene->unloading_ = true;
    pendingUnloads_.push_back({scene, operation});
    return operation;
}

void SceneManager::Update() {
    // Loads finish in the order they were asked for; a held one holds the ones behind it.
    while (!pendingLoads_.empty()) {
        PendingLoad& load = pendingLoads_.front();
        // A load spends one Update reaching 0.9 and activates in a later one. With A and B queued
        // from zero progress, A activates in the second Update, where B reaches 0.9, and B
        // activates in the third.
        if (load.operation->progress_ < kHeldLoadProgress) {
            load.operation->progress_ = kHeldLoadProgress;
            break;
        }
        if (!load.operation->allowSceneActivation_)
            break;
        // Copied out because `load` refers into the queue, which the erase changes and which the
        // builder or hooks may extend.
        PendingLoad finished = load;
        pendingLoads_.erase(pendingLoads_.begin());
        BuildAndActivate(finished.buildIndex, finished.mode);
        finished.operation->Finish();
    }
    // Swapped out so that unloads requested by handlers during this loop wait for the next Update.
    std::vector<PendingUnload> unloads;
    unloads.swap(pendingUnloads_);
    for (PendingUnload& unload : unloads) {
        // A handler run for an earlier entry may already have removed this scene, so the pointer
        // is looked up before it is dereferenced.
        auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [&](const auto& scene) { return scene.get() == unload.scene; });
        if (found != scenes_.end())
            UnloadNow(**found);
        unload.operation->Finish();
    }
}

// The build index must be registered, as at() throws otherwise; both load methods check this
// first.
Scene& SceneManager::BuildAndActivate(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // UnloadNow erases from scenes_, so the scenes to unload are collected before the first
        // one goes.
        std::vector<Scene*> others;
        for (const auto& scene : scenes_) {
            if (scene.get() != persistentScene_)
                others.push_back(scene.get());
        }
        for (Scene* scene : others)
            UnloadNow(*scene);
    }
    const Registration& registration = builders_.at(buildIndex);
    Scene& scene = AddScene(buildIndex, registration.name);
    // Saved and restored so that a builder that loads another scene continues with its own
    // afterwards. It is restored before activation, so root objects created by hooks go to the
    // active scene.
    Scene* previousBuilding = buildingScene_;
    buildingScene_ = &scene;
    registration.builder(scene);
    buildingScene_ = previousBuilding;

    scene.activated_ = true;
    if (activeScene_ == nullptr || mode == LoadSceneMode::Single)
        activeScene_ = &scene;
    world_.MarkOrderDirty();
    // A copy, since hooks may reparent or keep objects and thereby edit the scene's own root list.
    std::vector<SceneObject*> roots = scene.roots_;
    world_.RefreshActivation(roots);
    onSceneLoaded.Invoke(scene);
    return scene;
}

void SceneManager::UnloadNow(Scene& scene) {
    scene.unloading_ = true;
    world_.DestroySceneObjects(scene);
    // Handlers run while the Scene still exists; the reference is dead once scenes_ drops it
    // below.
    onSceneUnloaded.Invoke(scene);
    if (activeScene_ == &scene)
        activeScene_ = nullptr;
    // A Single load can remove a scene that also has a queued unload. Its operation is finished
    // here, and the entry dropped, so that no pointer to the freed scene stays queued.
    std::erase_if(pendingUnloads_, [&](const PendingUnload& unload) {
        if (unload.scene != &scene)
            return false;
        unload.operation->Finish();
        return true;
    });
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
    // The first other activated scene takes over. If there is none, the active scene stays null
    // until a load or SceneForNewObjects sets one.
    if (activeScene_ == nullptr) {
        for (const auto& s : scenes_) {
            if (s.get() != persistentScene_ && s->activated_) {
                activeScene_ = s.get();
                break;
            }
        }
    }
    world_.MarkOrderDirty();
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    if (object.GetParent() != nullptr || object.GetScene() == nullptr) {
        Log::Warning("[SceneManager] only root objects of a scene can be kept across loads: '" +
                     object.GetName() + "'");
        return;
    }
    if (persistentScene_ == nullptr) {
        persistentScene_ = &AddScene(kPersistentSceneIndex, "Persistent");
        persistentScene_->activated_ = true;
    }
    if (object.GetScene() == persistentScene_)
        return;
    world_.DetachFromParent(object);
    // AssignSceneRecursive changes only the scene pointers of the subtree, so the root list entry
    // is added by hand.
    persistentScene_->roots_.push_back(&object);
    object.AssignSceneRecursive(persistentScene_, false);
    world_.MarkOrderDirty();
}

}  // namespace engine
