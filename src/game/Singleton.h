#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/ActiveWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/SingletonLog.h"
#include "game/TypeName.h"

namespace crownfield {

// A component of which the game needs exactly one, found in the loaded scenes or created on first request
// (on an object of its own that survives scene loads): `class HapticsManager : public
// Singleton<HapticsManager>`. Derived classes that override OnDestroy or OnApplicationQuit call the base.
//
// Destroying the registered instance only clears the registration: the next request finds or creates
// another. Only quitting the application stops the type from answering, so that objects destroyed during
// the shutdown cannot bring a new instance to life.
template <class T>
class Singleton : public engine::Component {
public:
    static constexpr const char* kObjectNamePrefix = "(singleton) ";

    // The instance, or nothing once the application is quitting (with a warning) or without a world.
    static T* Instance();
    static bool IsApplicationQuitting() { return !quittingWorld_.expired(); }

    // After the game's managers (idle, game, save and, later, battle), before every other component.
    static constexpr int EXECUTION_ORDER = -600;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void OnApplicationQuit() override { MarkQuitting(GetWorld()); }
    void OnDestroy() override {
        if (!instance_.IsAlive())
            instance_.Reset();
    }

private:
    static T* FindOrCreate(engine::World& world);
    static void MarkQuitting(engine::World& world);

    static inline engine::Handle<T> instance_;
    static inline std::recursive_mutex lock_;
    // The quit mark lasts as long as the world that quit: a listener parked on that world's scene manager
    // holds the mark's token, so a world made later (the next test's engine) starts unmarked.
    static inline std::weak_ptr<const int> quittingWorld_;
};

template <class T>
T* Singleton<T>::Instance() {
    if (IsApplicationQuitting()) {
        SingletonLog::AlreadyDestroyedOnQuit(ShortTypeName<T>());
        return nullptr;
    }
    std::lock_guard guard(lock_);
    if (!instance_.IsAlive()) {
        engine::World* world = engine::ActiveWorld::Get();
        if (world == nullptr)
            return nullptr;
        instance_ = FindOrCreate(*world);
    }
    return instance_.Get();
}

template <class T>
T* Singleton<T>::FindOrCreate(engine::World& world) {
    const auto found = world.FindObjectsOfType<T>();
    if (found.size() > 1) {
        SingletonLog::MoreThanOneInstance();
        return found.front();
    }
    if (!found.empty()) {
        SingletonLog::UsingExisting(found.front()->GetObject().GetName());
        return found.front();
    }
    engine::SceneObject& object = world.CreateObject(kObjectNamePrefix + ShortTypeName<T>());
    T& created = object.AddComponent<T>();
    world.Scenes().KeepAcrossLoads(object);
    SingletonLog::Created(ShortTypeName<T>(), object.GetName());
    return &created;
}

template <class T>
void Singleton<T>::MarkQuitting(engine::World& world) {
    if (IsApplicationQuitting())
        return;
    auto token = std::make_shared<const int>(0);
    quittingWorld_ = token;
    world.Scenes().onSceneUnloaded.AddListener([token](engine::Scene&) {});
}

}  // namespace crownfield
