#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildAnimation.h"
#include "construction/BuildAnimator.h"
#include "construction/BuildController.h"
#include "construction/BuildableController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "idle/CurrencyController.h"
#include "idle/DefaultEconomy.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

// An animation the test finishes by hand: it records each piece it starts and keeps its done callback.
class HeldAnimation : public BuildAnimation {
public:
    bool Animate(BuildAnimator& build, DoneCallback done) override {
        started.push_back(&build);
        pending.push_back(std::move(done));
        return true;
    }
    // Reports the oldest piece still playing as done.
    void FinishNext() {
        DoneCallback done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }

    std::vector<BuildAnimator*> started;
    std::vector<DoneCallback> pending;
};

// One run of a small game built in code: the default economy with money, wood and iron and its save
// manager (the record is a file of `data`, so a second scene on the same folder is the game after a
// restart). The player starts at level 2, where a level takes 30 XP, so a site's 10 XP stay countable.
// What the test adds under Root() is created at once by Start(), which runs the first frame (the load
// happens in it).
class ConstructionScene {
public:
    static constexpr int START_LEVEL = 2;

    explicit ConstructionScene(engine::testing::ScopedDataFolder& data) : data_(data) {
        data.Serve(World());
        root_ = &World().CreateObject("Scene");
        root_->SetActive(false);
        save = &Object("SaveManager").AddComponent<SaveImplementation>();
        save->SetSaveLocation(SaveLocation::PersistentFile);
        IdleFramework::DefaultEconomySettings settings;
        settings.saveManager = save;
        settings.currencies = {{"wood", "Wood", "wood", true, "currency:wood"},
                               {"iron", "Iron", "iron", true, "currency:iron"}};
        economy = IdleFramework::BuildDefaultEconomy(World(), settings);
        wood = economy.otherCurrencies[0];
        iron = economy.otherCurrencies[1];
    }

    engine::World& World() { return engine_.GetWorld(); }
    engine::Engine& Engine() { return engine_; }
    engine::SceneObject& Root() { return *root_; }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return World().CreateObject(name, parent != nullptr ? parent : root_);
    }

    // A site saved as "construction:<id>" with a zone priced in money and wood, and `pieces` pieces
    // under it playing `animation` (none: each piece is done as it starts).
    BuildController& AddZone(const std::string& id, float money, float woodPrice, int pieces,
                             std::shared_ptr<BuildAnimation> animation = nullptr) {
        engine::SceneObject& site = Object("Construction " + id);
        site.AddComponent<SavedEntityImplementation>().SetId("construction:" + id);
        engine::SceneObject& object = Object("Zone", &site);
        auto& zone = object.AddComponent<BuildController>();
        if (money > 0.0f)
            zone.AddCost(economy.moneyData, money);
        if (woodPrice > 0.0f)
            zone.AddCost(wood->GetCurrencyData(), woodPrice);
        engine::SceneObject& root = Object("Pieces", &site);
        for (int i = 0; i < pieces; ++i)
            Object("Piece " + std::to_string(i), &root).AddComponent<BuildAnimator>().SetAnimation(animation);
        zone.SetAnimatorRoot(&root);
        return zone;
    }

    // A buildable on the zone's site, with its two looks.
    BuildableController& AddBuildable(BuildController& zone) {
        engine::SceneObject& site = *zone.GetObject().GetParent();
        auto& buildable = site.AddComponent<BuildableController>();
        buildable.SetZone(&zone);
        buildable.SetBuildLook(&Object("Build", &site));
        buildable.SetReadyLook(&Object("Ready", &site));
        buildable.UpdateState();
        return buildable;
    }

    // Starts the player at START_LEVEL unless the record already holds a game.
    void Start() {
        if (!data_.Exists(kRecordFile)) {
            data_.WriteFile(kRecordFile, std::string(R"({"entities":{")") +
                                             IdleFramework::DefaultEconomy::MANAGER_SAVE_ID +
                                             R"(":{"data":{"xp":0.0,"level":)" + std::to_string(START_LEVEL) +
                                             "}}}}");
        }
        root_->SetActive(true);
        Step();
    }
    void Step(int frames = 1) { support::StepFrames(engine_, frames); }
    void StepSeconds(float seconds) { support::StepSeconds(engine_, seconds); }

    // Stands in the zone until it ends its interaction, for at most `seconds`; `each` runs after every
    // frame.
    void Stay(BuildController& zone, float seconds = 20.0f, const std::function<void()>& each = {}) {
        zone.Interact();
        for (int frame = 0; frame < support::FramesIn(seconds); ++frame) {
            Step();
            if (each)
                each();
            if (!zone.IsInteracting())
                return;
        }
    }
    // Ends a stay as the hero's leaving does.
    void Leave(BuildController& zone) {
        zone.EndInteraction();
        Step(2);
    }

    float Money() const { return economy.money->Amount(); }
    float Xp() const { return economy.manager->CurrentXp(); }

    static constexpr const char* kRecordFile = "save_data.json";

    SaveImplementation* save = nullptr;
    IdleFramework::DefaultEconomy economy;
    IdleFramework::CurrencyController* wood = nullptr;
    IdleFramework::CurrencyController* iron = nullptr;

private:
    engine::testing::ScopedDataFolder& data_;
    engine::Engine engine_;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace crownfield::testing
