#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "game/GameManager.h"
#include "idle/DefaultEconomy.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

// One run of a small scene built in code, with the default economy, its save manager (the record is a
// file of `data`, so a second scene on the same folder is the game after a restart) and the game
// manager. What the test adds under Root() is created at once by Start(), which runs the first frame
// (the load happens in it).
class SavedScene {
public:
    explicit SavedScene(engine::testing::ScopedDataFolder& data) {
        data.Serve(World());
        root_ = &World().CreateObject("Scene");
        root_->SetActive(false);
        save = &Object("SaveManager").AddComponent<SaveImplementation>();
        save->SetSaveLocation(SaveLocation::PersistentFile);
        IdleFramework::DefaultEconomySettings settings;
        settings.saveManager = save;
        economy = IdleFramework::BuildDefaultEconomy(World(), settings);
        game = &Object("Game Manager").AddComponent<GameManager>();
    }

    engine::World& World() { return engine_.GetWorld(); }
    engine::Engine& Engine() { return engine_; }
    engine::SceneObject& Root() { return *root_; }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return World().CreateObject(name, parent != nullptr ? parent : root_);
    }
    // An object saved under `savedId`.
    engine::SceneObject& SavedObject(const std::string& name, const std::string& savedId) {
        engine::SceneObject& object = Object(name);
        object.AddComponent<SavedEntityImplementation>().SetId(savedId);
        return object;
    }

    void Start() {
        root_->SetActive(true);
        Step();
    }
    void Step(int frames = 1) { support::StepFrames(engine_, frames); }
    void StepSeconds(float seconds) { support::StepSeconds(engine_, seconds); }

    SaveImplementation* save = nullptr;
    IdleFramework::DefaultEconomy economy;
    GameManager* game = nullptr;

private:
    engine::Engine engine_;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace crownfield::testing
