#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "SaveTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "save/RecordStorage.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

// Loads the game's record before the first frame, as the economy's manager does at start-up, whose
// hooks run before the save manager's.
class GameStarter : public engine::Component {
public:
    explicit GameStarter(SaveImplementation& manager) : manager_(&manager) {}
    int ExecutionOrder() const override { return SaveImplementation::EXECUTION_ORDER - 200; }

protected:
    void Start() override {
        if (SaveImplementation* manager = manager_.Get())
            manager->LoadData();
    }

private:
    engine::Handle<SaveImplementation> manager_;
};

// A running engine with a fresh data folder, and helpers to build a saved scene in it.
class SaveSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = support::kFrame;
    static constexpr const char* kSavedLine = "[SaveManager::SaveData] save_data";

    SaveSceneTest() { folder_.Serve(World()); }

    engine::World& World() { return engine_->GetWorld(); }

    // Builds the scene and activates it; the first frame has not run yet.
    void LoadScene(const std::function<void()>& build) {
        World().Scenes().RegisterScene(1, "Game", [build](engine::Scene&) { build(); });
        World().Scenes().LoadScene(1);
    }

    SaveImplementation& AddSaveManager(SaveLocation location, bool loadAtStart = true) {
        engine::SceneObject& object = World().CreateObject("SaveManager");
        auto& manager = object.AddComponent<SaveImplementation>();
        manager.SetSaveLocation(location);
        if (loadAtStart)
            World().CreateObject("IdleManager").AddComponent<GameStarter>(manager);
        return manager;
    }

    SavedEntityImplementation& AddEntity(const std::string& name, const std::string& id,
                                         engine::SceneObject* parent = nullptr) {
        auto& entity = World().CreateObject(name, parent).AddComponent<SavedEntityImplementation>();
        entity.SetId(id);
        return entity;
    }

    void Step(int frames = 1) { support::StepFrames(*engine_, frames); }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

    // Steps until the auto-save has collected a save (its routine checks every period).
    void StepUntilSaving(const SaveImplementation& manager) {
        for (int i = 0; i < 400 && !manager.IsSaving(); ++i)
            Step();
        ASSERT_TRUE(manager.IsSaving());
    }

    // Runs one auto-save period and lets the save it started be stored.
    void RunAutoSaveCycle(SaveImplementation& manager) {
        StepSeconds(SaveImplementation::AUTO_SAVE_PERIOD + 0.1f);
        manager.WaitForSerialisation();
        Step();
    }

    void Store(SaveLocation location, const std::string& text) {
        ASSERT_TRUE(RecordStorage::WriteText(location, "save_data", text));
    }
    std::string Stored(SaveLocation location) {
        return RecordStorage::ReadText(location, "save_data").value_or("<unreadable>");
    }

    ScopedDataFolder folder_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

}  // namespace crownfield::testing
