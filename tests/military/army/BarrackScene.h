/*
 * Builds a barrack by hand on top of an ArmyScene and wires up what the controller needs:
 * currencies, price, spawn point, formation, label, progress circle and soldier template.
 * Everything hangs below the scene's inactive root, so a test can still change the barrack's
 * fields and the starting amounts before it calls Start(). The pointers refer to objects owned by
 * the world inside `army`.
 */
#pragma once

#include <memory>
#include <string>

#include "ArmyScene.h"
#include "engine/ui/Text.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "interaction/ProgressCircleController.h"
#include "military/army/BarrackController.h"

namespace crownfield::testing {

// The battlefield with the soldier and captured-kingdom currencies and a barrack whose zone stands at
// the field's south, its formation beside it and its spawn point in front of it, paying `price` money
// per soldier. The game's soldier prefab is its template. Nothing is created until Start().
class BarrackScene {
public:
    explicit BarrackScene(engine::testing::ScopedDataFolder& data, float price = 25.0f) : army(data) {
        // The currencies come first, because the barrack is given their data below.
        soldiers = &Currency("soldiers", "soldiers");
        kingdoms = &Currency("kingdoms", "crown");
        engine::SceneObject& zone = army.scene.Object("Barrack");
        zone.GetTransform().SetPosition({0.0f, 0.0f, -12.0f});
        barrack = &zone.AddComponent<BarrackController>();
        barrack->amount = {soldiers->GetCurrencyData(), 1.0f};
        barrack->kingdomCurrency = kingdoms->GetCurrencyData();
        barrack->cost = {{army.scene.economy.moneyData, price}};
        barrack->maxSoldiers = 5;
        barrack->maxSoldiersIncreasePerKingdom = 2;
        spawn = &army.scene.Object("Spawn", &zone);
        // Relative to the zone at z = -12, which puts the spawn point at (0, 0, -10), on the
        // walkable field.
        spawn->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        barrack->SetSpawnPosition(spawn);
        formation = &army.Formation({-8.0f, 0.0f, -12.0f}, 2.0f);
        barrack->SetFormation(formation);
        barrack->SetCountLabel(&army.scene.Object("Count", &zone).AddComponent<engine::ui::Text>());
        barrack->SetProgressCircle(&zone.AddComponent<ProgressCircleController>());
        SoldierPrefab prefab;
        SoldierController& recruit = prefab.Build(army.context, &zone, "Recruit");
        // Switched off so that the template itself does not stand or count as a soldier once the
        // scene starts.
        recruit.GetObject().SetActive(false);
        barrack->SetSoldierTemplate(&recruit);
    }

    // Makes a saved currency and adds it to the economy's manager. The id also forms the key of
    // its record, so it must be unique in the scene and stay the same across a restart.
    IdleFramework::CurrencyController& Currency(const std::string& id, const std::string& icon) {
        engine::SceneObject& object = army.scene.SavedObject("Currency " + id, "currency:" + id);
        auto& currency = object.AddComponent<IdleFramework::CurrencyController>();
        currency.SetId(id);
        currency.SetPrefix(id);
        currency.SetCurrencyData(std::make_shared<IdleFramework::CurrencyData>(id, id, icon));
        army.scene.economy.manager->AddCurrency(currency);
        return currency;
    }

    IdleFramework::CurrencyController& Money() { return *army.scene.economy.money; }
    void Start() { army.Start(); }

    ArmyScene army;
    IdleFramework::CurrencyController* soldiers = nullptr;
    IdleFramework::CurrencyController* kingdoms = nullptr;
    BarrackController* barrack = nullptr;
    FormationController* formation = nullptr;
    engine::SceneObject* spawn = nullptr;
};

}  // namespace crownfield::testing
