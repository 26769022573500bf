#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraRig.h"
#include "game/ImpactFeedbackType.h"
#include "idle/Amount.h"
#include "idle/InterfaceManager.h"

namespace crownfield {

class PlayerController;
class StyleData;

// The game scene's hub: the hero, the interface manager, the player's style for captured land, the
// resource drop point and the global multipliers of tile unlock costs. On the first launch it grants the
// starting currencies; it plays the combined impact feedback (a camera shake and a haptic pulse).
//
// A launch counts as the first while the settings store's "onboarding" flag is 1 or absent, and also
// while no save record exists yet: a game that stopped before its first save gets the grant again.
class GameManager : public engine::Component {
public:
    static constexpr const char* ONBOARDING_KEY = "onboarding";

    // Right after the idle manager (-1000), before the save manager (-800) and the singletons (-600).
    static constexpr int EXECUTION_ORDER = -900;

    // The running game's manager (see engine::ActiveWorld).
    static GameManager* Instance() { return engine::SingleInstance<GameManager>::Active(); }
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The hero, kept as its scene object since the player code sits above this one: Player<T>() is the
    // hero's component of type T (its PlayerController by default), nothing without a hero.
    void SetPlayer(engine::Component* player) {
        player_ = player != nullptr ? &player->GetObject() : nullptr;
    }
    void SetPlayerObject(engine::SceneObject* hero) { player_ = hero; }
    template <class T = PlayerController>
    T* Player() const {
        const engine::SceneObject* hero = player_.Get();
        return hero != nullptr ? hero->GetComponent<T>() : nullptr;
    }
    IdleFramework::InterfaceManager* InterfaceManager() const { return interfaceManager_.Get(); }
    // Also gives the interface manager the game's haptics for its flying icons, whichever of the two was
    // built or started first.
    void SetInterfaceManager(IdleFramework::InterfaceManager* manager);
    const std::shared_ptr<StyleData>& MainStyle() const { return mainStyle_; }
    void SetMainStyle(std::shared_ptr<StyleData> style) { mainStyle_ = std::move(style); }
    void SetMainResourceDeliveryPosition(engine::SceneObject* position) {
        mainResourceDeliveryPosition_ = position;
    }
    // The drop point's current world position; the origin without one.
    engine::Vector3 MainResourceDeliveryPosition() const;
    void AddStartingCurrency(IdleFramework::Amount amount) {
        startingCurrencies_.push_back(std::move(amount));
    }
    const std::vector<IdleFramework::Amount>& StartingCurrencies() const { return startingCurrencies_; }

    float globalCostMultiplier = 1.0f;
    float globalTilesMultiplier = 1.0f;

    // Shakes the cameras at `target` (when an impulse source sits on this object) and asks for a haptic
    // pulse.
    void ImpactFeedback(ImpactFeedbackType type, const engine::SceneObject& target);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsFirstLaunch() const;
    void GrantStartingCurrencies();

    engine::Handle<engine::SceneObject> player_;
    engine::Handle<IdleFramework::InterfaceManager> interfaceManager_;
    std::shared_ptr<StyleData> mainStyle_;
    engine::Handle<engine::SceneObject> mainResourceDeliveryPosition_;
    std::vector<IdleFramework::Amount> startingCurrencies_;
    engine::Handle<engine::render::ImpulseSource> impulseSource_;
};

}  // namespace crownfield
