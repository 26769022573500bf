#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/IdleManager.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"

namespace IdleFramework::testing {

using support::kFrame;
constexpr const char* kRecordFile = "save_data.json";

using ScopedDataFolder = engine::testing::ScopedDataFolder;

// A scene with an idle manager, its save manager (the record is a file of the scene's own data folder)
// and money as the main currency. Everything the test adds under Root() stays uncreated until Start(),
// which creates it all at once, in execution order, and runs the first frame.
class EconomyScene {
public:
    static constexpr const char* MANAGER_SAVE_ID = "manager";
    static constexpr const char* MONEY_SAVE_ID = "money";

    explicit EconomyScene(float startingMoney = 0.0f) {
        data_->Serve(World());
        root_ = &World().CreateObject("Scene");
        root_->SetActive(false);
        engine::SceneObject& economy = Object("Economy");
        economy.AddComponent<crownfield::SavedEntityImplementation>().SetId(MANAGER_SAVE_ID);
        manager = &economy.AddComponent<IdleManager>();
        save = &Object("SaveManager").AddComponent<crownfield::SaveImplementation>();
        save->SetSaveLocation(crownfield::SaveLocation::PersistentFile);
        moneyData = std::make_shared<CurrencyData>("money", "Money", "icon_money");
        money = &AddCurrency(moneyData, startingMoney, MONEY_SAVE_ID);
        managerEntity = economy.GetComponent<crownfield::SavedEntityImplementation>();
        moneyEntity = money->GetObject().GetComponent<crownfield::SavedEntityImplementation>();
    }

    engine::World& World() { return engine_.GetWorld(); }
    engine::Engine& Engine() { return engine_; }
    engine::SceneObject& Root() { return *root_; }
    ScopedDataFolder& Data() { return *data_; }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return World().CreateObject(name, parent != nullptr ? parent : root_);
    }
    template <class T>
    T& Add(const std::string& name) {
        return Object(name).AddComponent<T>();
    }

    // A currency of the manager's list with its own saved entity (none when `saveId` is empty).
    CurrencyController& AddCurrency(std::shared_ptr<CurrencyData> data, float startingAmount,
                                    const std::string& saveId = "") {
        engine::SceneObject& object = Object(data->Id());
        if (!saveId.empty())
            object.AddComponent<crownfield::SavedEntityImplementation>().SetId(saveId);
        auto& currency = object.AddComponent<CurrencyController>();
        currency.SetId(data->Id());
        currency.SetPrefix(data->Id());
        currency.SetCurrencyData(std::move(data));
        currency.SetStartingAmount(startingAmount);
        manager->AddCurrency(currency);
        return currency;
    }

    void Start() {
        root_->SetActive(true);
        Step();
    }
    void Step(int frames = 1) { support::StepFrames(engine_, frames); }

    IdleManager* manager = nullptr;
    crownfield::SaveImplementation* save = nullptr;
    crownfield::SavedEntityImplementation* managerEntity = nullptr;
    std::shared_ptr<CurrencyData> moneyData;
    CurrencyController* money = nullptr;
    crownfield::SavedEntityImplementation* moneyEntity = nullptr;

private:
    // Declared first: the engine (which saves at quit) goes before the folder.
    std::unique_ptr<ScopedDataFolder> data_ = std::make_unique<ScopedDataFolder>();
    engine::Engine engine_;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace IdleFramework::testing
