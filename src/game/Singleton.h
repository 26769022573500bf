#pragma once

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

// A component of which each game needs exactly one, found in the loaded scenes or created on first request
// (on an object of its own that survives scene loads): `class HapticsManager : public
// Singleton<HapticsManager>`. Derived classes that override OnDestroy or OnApplicationQuit call the base.
//
// Everything the type remembers (its instance, its lock, whether its game is quitting) is kept per world,
// in the world's services: Instance() answers for the running game (see engine::ActiveWorld), so two
// games in one process each have their own.
//
// Destroying the registered instance only clears the registration: the next request finds or creates
// another. Only quitting the game stops the type from answering, so that objects destroyed during the
// shutdown cannot bring a new instance to life.
template <class T>
class Singleton : public engine::Component {
public:
    static constexpr const char* kObjectNamePrefix = "(singleton) ";

    // The running game's instance, or nothing once that game is quitting (with a warning) or without a
    // running game.
    static T* Instance();
    static bool IsApplicationQuitting();

    // After the game's managers (idle, game, save and, later, battle), before every other component.
    static constexpr int EXECUTION_ORDER = -600;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void OnApplicationQuit() override { StateOf(GetWorld()).quitting = true; }
    void OnDestroy() override {
        State& state = StateOf(GetWorld());
        if (!state.instance.IsAlive())
            state.instance.Reset();
    }

private:
    // What one world remembers of T.
    struct State {
        engine::Handle<T> instance;
        std::recursive_mutex lock;
        bool quitting = false;
    };

    static State& StateOf(engine::World& world) { return world.GetServices().FindOrEmplace<State>(); }
    static T* FindOrCreate(engine::World& world);
};

template <class T>
bool Singleton<T>::IsApplicationQuitting() {
    const engine::World* world = engine::ActiveWorld::Get();
    const State* state = world != nullptr ? world->GetServices().Find<State>() : nullptr;
    return state != nullptr && state->quitting;
}

template <class T>
T* Singleton<T>::Instance() {
    engine::World* world = engine::ActiveWorld::Get();
    if (world == nullptr)
        return nullptr;
    State& state = StateOf(*world);
    if (state.quitting) {
        SingletonLog::AlreadyDestroyedOnQuit(ShortTypeName<T>());
        return nullptr;
    }
    std::lock_guard guard(state.lock);
    if (!state.instance.IsAlive())
        state.instance = FindOrCreate(*world);
    return state.instance.Get();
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

}  // namespace crownfield
