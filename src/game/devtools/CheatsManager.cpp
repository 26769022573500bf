/*
 * Applies the cheats to the running world. Awake first decides whether the manager may exist, and
 * only then loads the saved data, closes the panel and binds the open button. The actions look up
 * their targets when called, by scene search, through the economy or through handles, so objects
 * that have gone are skipped. The amount text and the two flags are shared with the panel, which
 * edits or reads them between calls.
 */
#include "game/devtools/CheatsManager.h"

#include <cmath>

#include "construction/BuildController.h"
#include "construction/BuildableController.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/ui/Button.h"
#include "game/GameSettings.h"
#include "game/devtools/GameReset.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "military/conquest/KingdomController.h"
#include "tiles/TileController.h"

namespace crownfield {

std::optional<float> CheatsManager::ParseAmount(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // The number must reach the end of the text, so "12abc" is refused although it starts with a
    // valid 12. The finite test covers values that parse but cannot be added sensibly.
    const auto [stop, error] = engine::ReadNumber(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void CheatsManager::Awake() {
    if (!GameSettings::Instance()->CheatsEnabled()) {
        // The button hangs in the heads-up display and not under this object, so destroying this
        // object alone would leave it on screen.
        if (engine::ui::Button* open = openButton_.Get())
            GetWorld().Destroy(open->GetObject());
        GetWorld().Destroy(GetObject());
        return;
    }
    if (CheatsSaveImplementation* saveManager = saveManager_.Get())
        saveManager->LoadData();
    Toggle(false);
    if (engine::ui::Button* open = openButton_.Get()) {
        // The listener holds a handle and not `this`, so a click that arrives after the manager is
        // gone does nothing.
        const engine::Handle<CheatsManager> self(*this);
        open->OnClick().AddListener(GetLifetime(), [self] {
            if (CheatsManager* manager = self.Get())
                manager->Show();
        });
    }
}

void CheatsManager::Toggle(bool show) {
    // Flag and canvas change together here; setting `active` directly would leave the canvas in
    // its old state.
    active = show;
    if (engine::SceneObject* canvas = canvas_.Get())
        canvas->SetActive(show);
}

void CheatsManager::AddMoney() {
    const std::optional<float> amount = MoneyToAdd();
    if (!amount) {
        engine::Log::Warning("[CheatsManager::AddMoney] '" + moneyToAddText +
                             "' is no finite number; nothing added");
        return;
    }
    IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (economy == nullptr)
        return;
    for (const std::shared_ptr<IdleFramework::CurrencyData>& data : currencies) {
        IdleFramework::CurrencyController* currency = economy->GetCurrency(data.get());
        if (currency == nullptr)
            continue;
        // Two finite floats can still overflow: 3e38 + 3e38 exceeds the float maximum of about
        // 3.4e38 and gives infinity, which must not reach the balance.
        const float sum = currency->Amount() + *amount;
        if (std::isfinite(sum))
            currency->SetAmount(sum);
    }
}

void CheatsManager::ResetGame() {
    // The qualification is needed: the plain name would find this method, which takes no argument,
    // instead of the free function.
    crownfield::ResetGame(GetWorld());
}

void CheatsManager::ToggleUI() {
    uiActive = !uiActive;
    for (const engine::Handle<engine::SceneObject>& object : toggleUiObjects_)
        if (engine::SceneObject* shown = object.Get())
            shown->SetActive(uiActive);
}

void CheatsManager::UnlockAllTiles() {
    for (TileController* tile : GetWorld().FindObjectsOfType<TileController>())
        tile->SetUnlocked(true);
}

namespace {

// Only captured kingdoms are passed over. One that is unlocked but not captured is still returned,
// so unlocking alone does not move on to the next.
KingdomController* FirstUncaptured(const engine::World& world) {
    for (KingdomController* kingdom : world.FindObjectsOfType<KingdomController>(true))
        if (!kingdom->Captured())
            return kingdom;
    return nullptr;
}

}  // namespace

void CheatsManager::UnlockNextKingdom() {
    if (KingdomController* kingdom = FirstUncaptured(GetWorld()))
        kingdom->Unlock();
}

void CheatsManager::CaptureNextKingdom() {
    if (KingdomController* kingdom = FirstUncaptured(GetWorld()))
        kingdom->Capture();
}

void CheatsManager::UnlockWithTag(std::string_view tag) {
    for (BuildController* zone : GetWorld().FindObjectsOfType<BuildController>()) {
        BuildableController* buildable = zone->GetObject().GetComponentInParent<BuildableController>();
        if (buildable == nullptr || !buildable->GetObject().CompareTag(tag))
            continue;
        buildable->SetCurrentState(BuildableController::State::Ready);
        zone->BuildComplete(false);
    }
}

bool CheatsManager::ActivateNext() {
    // No position is stored: the first living entry whose own active flag is off is the next. With
    // the states on, off, off, the second entry is activated.
    for (const engine::Handle<engine::SceneObject>& object : activatables_) {
        engine::SceneObject* next = object.Get();
        if (next != nullptr && !next->IsActiveSelf()) {
            next->SetActive(true);
            return true;
        }
    }
    return false;
}

}  // namespace crownfield
