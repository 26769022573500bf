#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/OrvekEventCall.h"
#include "engine/core/Services.h"
#include "engine/input/InputCollector.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameSettings.h"
#include "military/StyleController.h"
#include "military/army/BarrackScene.h"
#include "military/conquest/FlagController.h"
#include "military/conquest/KingdomController.h"
#include "tiles/UnlockableController.h"

namespace crownfield::testing {

inline std::shared_ptr<StyleData> MakeStyle(const std::string& name, engine::Color main) {
    auto style = std::make_shared<StyleData>();
    style->name = name;
    style->mainColor = main;
    style->secondaryColor = main;
    style->grassColor = main;
    return style;
}

// Counts how often its object was switched on and off (a camera shot going live and away).
class ActivationProbe : public engine::Component {
public:
    int enabled = 0;
    int disabled = 0;

protected:
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

// What stays on the player's machine from one run of the game to the next: the data folder (save record
// and settings store) and the analytics back end.
struct Machine {
    engine::testing::ScopedDataFolder data;
    engine::MemoryAnalyticsSink sink;

    // The names of the analytics events that are about levels reached, in order.
    std::vector<std::string> LevelsReached() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& event : sink.Events())
            if (event.name.rfind("LevelReached:", 0) == 0)
                names.push_back(event.name);
        return names;
    }
};

// One run of the barrack's battlefield (economy, save manager, game manager, hero, battle manager,
// barrack with the soldier and captured-kingdom currencies) with a kingdom whose flag stands at
// `flagAt`: the flag's unlockable is saved as "flag:f", the kingdom as "kingdom:k". The usage reporter
// sends to the machine's back end; the main style is blue, the kingdom's red. Keys pressed reach the
// game through an input collector. Nothing is created until Start().
class KingdomScene {
public:
    static constexpr const char* kKingdomId = "kingdom_east";

    explicit KingdomScene(Machine& machine, engine::Vector3 flagAt = {0.0f, 0.0f, 10.0f})
        : barracks(machine.data), input(World()) {
        engine::Services& services = World().GetServices();
        registrations_.push_back(services.Provide<engine::AnalyticsSink>(machine.sink));
        registrations_.push_back(services.Provide<engine::LocalClock>(clock_));
        Scene().Engine().AddFrameStartHook([this](float) { input.BeginFrame(); });
        World().CreateObject("Analytics").AddComponent<OrvekEventCall>().isArcadeIdle = true;
        Scene().game->SetMainStyle(mainStyle);

        engine::SceneObject& flagObject = Scene().SavedObject("Flag", "flag:f");
        flagObject.GetTransform().SetPosition(flagAt);
        flag = &flagObject.AddComponent<FlagController>();
        flagUnlockable = &flagObject.AddComponent<UnlockableController>();
        kingdom = &AddKingdom("kingdom:k", kKingdomId, *flag);
        shot = &Scene().Object("Shot", &kingdom->GetObject());
        shotProbe = &shot->AddComponent<ActivationProbe>();
        kingdom->SetVirtualCamera(shot);
    }
    ~KingdomScene() { GameSettings::SetInstance(nullptr); }

    KingdomController& AddKingdom(const std::string& savedId, const std::string& id,
                                  FlagController& itsFlag) {
        auto& added = Scene().SavedObject("Kingdom " + id, savedId).AddComponent<KingdomController>();
        added.id = id;
        added.kingdomCurrency = barracks.kingdoms->GetCurrencyData();
        added.SetFlag(&itsFlag);
        return added;
    }

    // A banner of the kingdom `distance` east of the flag, saved as "styled:<n>", on the repaint list.
    StyleController& Styled(float distance) {
        const std::string name = "styled:" + std::to_string(styled.size());
        engine::SceneObject& object = Scene().SavedObject(name, name);
        object.GetTransform().SetPosition(flag->GetTransform().GetPosition() +
                                          engine::Vector3{distance, 0, 0});
        auto& part = object.AddComponent<engine::render::MeshRenderer>(
            engine::render::MeshLibrary::Shared().Box(),
            engine::render::Material::Create(std::string(StyleController::MAIN_COLOR_MATERIAL)));
        auto& style = object.AddComponent<StyleController>();
        style.SetStyleData(kingdomStyle);
        style.SetMainColorRenderers({&part});
        style.Apply(kingdomStyle);
        kingdom->AddPaintOnCapture(style);
        styled.push_back(&style);
        return style;
    }

    void EnableCheats(bool enabled) {
        auto settings = std::make_shared<GameSettings>();
        settings->enableCheats = enabled;
        GameSettings::SetInstance(settings);
    }
    void PressKey(engine::Key key) {
        input.KeyDown(key);
        Step();
        input.KeyUp(key);
        Step();
    }

    SavedScene& Scene() { return barracks.army.scene; }
    engine::World& World() { return Scene().World(); }
    void Start() { barracks.Start(); }
    void Step(int frames = 1) { Scene().Step(frames); }
    void StepSeconds(float seconds) { Scene().StepSeconds(seconds); }
    float Kingdoms() const { return barracks.kingdoms->Amount(); }
    void SaveAndQuit() { Scene().save->SaveNow(); }

    BarrackScene barracks;
    engine::InputCollector input;
    std::shared_ptr<StyleData> mainStyle = MakeStyle("player", {0.2f, 0.4f, 0.9f, 1.0f});
    std::shared_ptr<StyleData> kingdomStyle = MakeStyle("red", {0.8f, 0.1f, 0.1f, 1.0f});
    FlagController* flag = nullptr;
    UnlockableController* flagUnlockable = nullptr;
    KingdomController* kingdom = nullptr;
    engine::SceneObject* shot = nullptr;
    ActivationProbe* shotProbe = nullptr;
    std::vector<StyleController*> styled;

private:
    engine::ManualLocalClock clock_;
    std::vector<engine::ServiceRegistration> registrations_;
};

}  // namespace crownfield::testing
