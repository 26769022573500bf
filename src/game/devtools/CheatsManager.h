#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "idle/CurrencyData.h"
#include "save/CheatsSaveImplementation.h"

namespace crownfield {

// The developer's cheats, shown by the developer panel (CheatsPanelView, in a build with developer tools):
// add an amount to a set of currencies, open every tile, unlock or capture the next kingdom, finish the
// constructions of a tag, hide parts of the interface and reset the game.
//
// It exists only where the game settings enable the cheats (GameSettings::CheatsEnabled, never in a
// player's build): otherwise it destroys its own object and the open button at creation and binds
// nothing. `canvas` stands
// for the panel's window: the panel draws the cheats only while it is active. The heads-up open button
// shows it.
class CheatsManager : public engine::Component {
public:
    // Whether the panel is open.
    bool active = false;
    // Whether the objects of `toggleUiObjects` are shown.
    bool uiActive = true;
    // The text of the amount field, read by MoneyToAdd.
    std::string moneyToAddText = "1000";
    // The text of the tag field, read by the panel's button for UnlockWithTag.
    std::string tagText;
    // The currencies AddMoney feeds, in order.
    std::vector<std::shared_ptr<IdleFramework::CurrencyData>> currencies;

    engine::SceneObject* Canvas() const { return canvas_.Get(); }
    void SetCanvas(engine::SceneObject* canvas) { canvas_ = canvas; }
    void SetSaveManager(CheatsSaveImplementation* saveManager) { saveManager_ = saveManager; }
    // Bound to Show() at creation when the cheats exist.
    void SetOpenButton(engine::ui::Button* button) { openButton_ = button; }
    void AddToggleUiObject(engine::SceneObject& object) { toggleUiObjects_.emplace_back(&object); }
    // The objects the panel's switch shows and activates in turn (a creative helper waiting for its
    // moment); each is activated once.
    void AddActivatable(engine::SceneObject& object) { activatables_.emplace_back(&object); }
    const std::vector<engine::Handle<engine::SceneObject>>& Activatables() const { return activatables_; }

    // The amount field's text as an amount to add: only a text that is wholly a finite number (digits,
    // an optional sign, point and exponent, spaces around it) counts; anything else, "nan", "inf" and
    // numbers beyond a float's range give nothing.
    std::optional<float> MoneyToAdd() const { return ParseAmount(moneyToAddText); }
    static std::optional<float> ParseAmount(std::string_view text);

    void Toggle(bool show);
    void Show() { Toggle(true); }
    void Hide() { Toggle(false); }
    // Each currency of `currencies` gains MoneyToAdd, unless the text gives nothing or a sum would not
    // be finite (that currency keeps its amount).
    void AddMoney();
    // Deletes every trace of the game's progress and starts over from the loading scene (GameReset).
    void ResetGame();
    void ToggleUI();
    // Every active tile of the scene is unlocked.
    void UnlockAllTiles();
    // The first kingdom of the scene, inactive ones included, that is not captured: Unlock(), or
    // Capture(); nothing when every kingdom is captured.
    void UnlockNextKingdom();
    void CaptureNextKingdom();
    // Every active construction zone whose nearest buildable above it carries the scene tag `tag`: the
    // buildable is Ready and the zone completes without its animation.
    void UnlockWithTag(std::string_view tag);
    // Activates the next object of the activatables; false when none is left.
    bool ActivateNext();

protected:
    void Awake() override;

private:
    engine::Handle<engine::SceneObject> canvas_;
    engine::Handle<CheatsSaveImplementation> saveManager_;
    engine::Handle<engine::ui::Button> openButton_;
    std::vector<engine::Handle<engine::SceneObject>> toggleUiObjects_;
    std::vector<engine::Handle<engine::SceneObject>> activatables_;
};

}  // namespace crownfield
