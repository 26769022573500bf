#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/CurrencyController.h"
#include "idle/IDialogOpener.h"
#include "idle/IHapticFeedback.h"
#include "idle/IdleManager.h"
#include "idle/UICurrencyController.h"

namespace IdleFramework {

// The heads-up interface of the economy: the currency bar, the level display that turns into the
// level-up button while a level waits for confirmation, the settings button, and the currency icons that
// fly between the world and the bar whenever something is paid or gained. The dialogs it opens and the
// haptic pulse of a flying icon belong to the game above the economy: the game sets them here (a copy
// shares them with its original).
class InterfaceManager : public engine::Component {
public:
    static constexpr const char* MAIN_CURRENCY_ID = "money";
    static constexpr float PARTICLE_FLIGHT_DURATION = 0.65f;

    void SetMainCanvas(engine::ui::Canvas* canvas) { mainCanvas_ = canvas; }
    void SetSettingsButton(engine::ui::Button* button) { settingsButton_ = button; }
    void SetMoney(UICurrencyController* money) { money_ = money; }
    void AddCurrency(UICurrencyController& element) { currencies_.emplace_back(&element); }
    void SetLevelText(engine::ui::Text* text) { levelText_ = text; }
    void SetLevelProgress(engine::ui::Image* fill) { levelProgress_ = fill; }
    void SetLevelProgressText(engine::ui::Text* text) { levelProgressText_ = text; }
    void SetLevelInfo(engine::SceneObject* levelInfo) { levelInfo_ = levelInfo; }
    void SetLevelUpButton(engine::ui::Button* button) { levelUpButton_ = button; }
    // A flying icon: an interface element with an image on itself or a child.
    void SetCurrencyParticleTemplate(engine::SceneObject* particle) { currencyParticleTemplate_ = particle; }
    void SetCurrencyAnimationMinDelay(float seconds) { currencyAnimationMinDelay_ = seconds; }
    void SetDialogOpener(std::shared_ptr<IDialogOpener> dialogs) { dialogs_ = std::move(dialogs); }
    void SetHapticFeedback(std::shared_ptr<IHapticFeedback> haptics) { haptics_ = std::move(haptics); }

    UICurrencyController* GetMoney() const { return money_.Get(); }
    engine::ui::Button* GetLevelUpButton() const { return levelUpButton_.Get(); }
    engine::ui::Button* GetSettingsButton() const { return settingsButton_.Get(); }

    // Shows the level-up button instead of the level display, or the reverse.
    void ToggleLevelUpButton(bool active);
    void LevelUpButton_OnClick();
    void OnCloseLevelUpPopup();
    void OpenSettings();

    // The bar element of the currency: the money element for "money", else the first other element
    // showing a currency of that id; nothing when none does.
    UICurrencyController* GetCurrencyTarget(const CurrencyController& currency) const;
    // An icon flies from `origin` (a world object or an interface element) to the currency's element;
    // each icon that starts flying plays the haptic feedback.
    void AnimateParticleGain(const CurrencyController& currency, float amount, engine::SceneObject& origin);
    // An icon flies from the currency's element to `target`.
    void AnimateParticleSpend(const CurrencyController& currency, float amount, engine::SceneObject& target);
    void AnimateCurrencyFromTo(engine::SceneObject& particle, engine::SceneObject& origin,
                               engine::SceneObject& target);

    // Raised for every icon that starts flying (none when no icon could be created).
    engine::Event<> onParticleAnimation;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using AnimationTimes = std::map<std::string, double, std::less<>>;

    // The bar element to fly to or from, when the rate limit lets an icon start now.
    UICurrencyController* AdmitParticle(AnimationTimes& times, const CurrencyController& currency,
                                        float amount);
    engine::SceneObject* CreateParticle(const UICurrencyController& element);
    void AnnounceParticle();
    std::optional<engine::Vector2> ScreenPositionOf(const engine::SceneObject& object) const;
    void ShowLevel(const IdleManager& idle);
    void ShowCurrencies();

    engine::Handle<engine::ui::Canvas> mainCanvas_;
    engine::Handle<engine::ui::Button> settingsButton_;
    engine::Handle<UICurrencyController> money_;
    std::vector<engine::Handle<UICurrencyController>> currencies_;
    engine::Handle<engine::ui::Text> levelText_;
    engine::Handle<engine::ui::Image> levelProgress_;
    engine::Handle<engine::ui::Text> levelProgressText_;
    engine::Handle<engine::SceneObject> levelInfo_;
    engine::Handle<engine::ui::Button> levelUpButton_;
    engine::Handle<engine::SceneObject> currencyParticleTemplate_;
    float currencyAnimationMinDelay_ = 0.14f;
    AnimationTimes spendAnimationTime_;
    AnimationTimes gainAnimationTime_;
    engine::Handle<IdleManager> idle_;
    std::shared_ptr<IDialogOpener> dialogs_;
    std::shared_ptr<IHapticFeedback> haptics_;

    engine::Handle<engine::ui::Button> subscribedLevelUpButton_;
    engine::ListenerId levelUpClickListener_ = 0;
    engine::Handle<engine::ui::Button> subscribedSettingsButton_;
    engine::ListenerId settingsClickListener_ = 0;
    std::optional<engine::ListenerId> popupHideListener_;
};

}  // namespace IdleFramework
