/*
 * Keeps the economy's on-screen display in step by polling: each frame reads the idle manager and
 * the currencies afresh, so no change event is needed for the numbers. The level-up button and the
 * level info swap places, and a click on the button opens a dialog whose hidden event swaps them
 * back; raising the level is not done here. A flying icon passes through a rate limit, is cloned
 * from the template under the main canvas, and is then moved by a tween that destroys it on
 * arrival.
 */
#include "idle/InterfaceManager.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "idle/FormatCoins.h"

namespace IdleFramework {

namespace {

// Puts the element's pivot on a screen point, inside its parent's rectangle.
void PlaceAtScreenPoint(engine::ui::RectTransform& rect, engine::Vector2 screenPoint) {
    const engine::ui::RectTransform* parent = rect.GetParentRect();
    if (parent == nullptr)
        return;
    const std::optional<engine::Vector2> local = parent->ScreenPointToLocalPoint(screenPoint);
    if (!local)
        return;
    const engine::Vector2 min = rect.GetAnchorMin();
    const engine::Vector2 max = rect.GetAnchorMax();
    const engine::Vector2 pivot = rect.GetPivot();
    // The anchored position is measured from the point the pivot takes between the two anchors, so
    // that point is subtracted. With anchors at 0.2 and 0.6 and a pivot of 0.5, it lies at 0.2 +
    // 0.4 × 0.5 = 0.4 of the parent's width.
    const engine::Vector2 anchor{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    rect.SetAnchoredPosition(*local - parent->GetRect().PointAt(anchor));
}

}  // namespace

void InterfaceManager::Awake() {
    idle_ = IdleManager::Instance();
    ToggleLevelUpButton(false);
}

// The idle manager loads first; a level that was waiting before the last quit shows its button again.
void InterfaceManager::Start() {
    if (const IdleManager* idle = idle_.Get(); idle != nullptr && idle->IsLevelLocked())
        ToggleLevelUpButton(true);
}

// Each subscribed button is remembered next to its listener id, because a setter may replace the
// button before OnDisable; the id must go back to the button that issued it.
void InterfaceManager::OnEnable() {
    if (engine::ui::Button* button = levelUpButton_.Get()) {
        levelUpClickListener_ =
            button->OnClick().AddListener(GetLifetime(), [this] { LevelUpButton_OnClick(); });
        subscribedLevelUpButton_ = button;
    }
    if (engine::ui::Button* button = settingsButton_.Get()) {
        settingsClickListener_ = button->OnClick().AddListener(GetLifetime(), [this] { OpenSettings(); });
        subscribedSettingsButton_ = button;
    }
}

void InterfaceManager::OnDisable() {
    if (engine::ui::Button* button = subscribedLevelUpButton_.Get())
        button->OnClick().RemoveListener(levelUpClickListener_);
    if (engine::ui::Button* button = subscribedSettingsButton_.Get())
        button->OnClick().RemoveListener(settingsClickListener_);
    subscribedLevelUpButton_.Reset();
    subscribedSettingsButton_.Reset();
}

void InterfaceManager::Update() {
    if (const IdleManager* idle = idle_.Get())
        ShowLevel(*idle);
    ShowCurrencies();
}

void InterfaceManager::ShowLevel(const IdleManager& idle) {
    const float xp = idle.CurrentXp();
    const float needed = idle.CurrentLevelXp();
    // Levels count from 0 but are shown from 1, so level 0 reads "1".
    if (engine::ui::Text* text = levelText_.Get())
        text->SetText(std::to_string(idle.CurrentLevel() + 1));
    // A requirement of 0 gives an empty bar instead of a division by zero. 30 of 120 XP fills
    // 0.25, and the clamp turns the negative "not loaded" mark into 0.
    if (engine::ui::Image* fill = levelProgress_.Get())
        fill->SetFillAmount(needed > 0.0f ? std::clamp(xp / needed, 0.0f, 1.0f) : 0.0f);
    if (engine::ui::Text* text = levelProgressText_.Get())
        text->SetText(FormatCoins(xp) + "/" + FormatCoins(needed));
}

void InterfaceManager::ShowCurrencies() {
    for (const auto& handle : currencies_) {
        UICurrencyController* element = handle.Get();
        if (element == nullptr || !element->Currency())
            continue;
        // An element is hidden while its currency's amount is 0. The active flag is written only
        // when it differs, so SetActive is not called every frame.
        const bool show = element->Currency()->Amount() > 0.0f;
        if (element->GetObject().IsActiveSelf() != show)
            element->GetObject().SetActive(show);
    }
}

void InterfaceManager::ToggleLevelUpButton(bool active) {
    if (engine::ui::Button* button = levelUpButton_.Get())
        button->GetObject().SetActive(active);
    if (engine::SceneObject* info = levelInfo_.Get())
        info->SetActive(!active);
}

// Without a hidden event the dialog is not opened at all, since its closing could not be noticed.
// A second click before the popup closes keeps the one existing listener, so the close is handled
// once.
void InterfaceManager::LevelUpButton_OnClick() {
    IDialogOpener* dialogs = dialogs_.get();
    engine::Event<>* hidden = dialogs != nullptr ? dialogs->LevelUpDialogHidden() : nullptr;
    if (hidden == nullptr)
        return;
    if (!popupHideListener_)
        popupHideListener_ = hidden->AddListener(GetLifetime(), [this] { OnCloseLevelUpPopup(); });
    dialogs->ShowLevelUpDialog();
}

void InterfaceManager::OnCloseLevelUpPopup() {
    engine::Event<>* hidden = dialogs_ != nullptr ? dialogs_->LevelUpDialogHidden() : nullptr;
    if (hidden != nullptr && popupHideListener_)
        hidden->RemoveListener(*popupHideListener_);
    // Clearing the id lets the next click subscribe again.
    popupHideListener_.reset();
    ToggleLevelUpButton(false);
}

void InterfaceManager::OpenSettings() {
    if (dialogs_ != nullptr)
        dialogs_->ShowSettingsDialog();
}

UICurrencyController* InterfaceManager::GetCurrencyTarget(const CurrencyController& currency) const {
    // The main currency is answered by its own element even when that is unset; the list is not
    // searched for it.
    if (currency.Id() == MAIN_CURRENCY_ID)
        return money_.Get();
    for (const auto& handle : currencies_) {
        UICurrencyController* element = handle.Get();
        if (element != nullptr && element->Currency() && element->Currency()->Id() == currency.Id())
            return element;
    }
    return nullptr;
}

void InterfaceManager::AnimateParticleGain(const CurrencyController& currency, float amount,
                                           engine::SceneObject& origin) {
    // Gains and spends keep separate times, so a payment does not hold back the icon of a gain in
    // the same currency.
    UICurrencyController* element = AdmitParticle(gainAnimationTime_, currency, amount);
    if (element == nullptr)
        return;
    engine::SceneObject* particle = CreateParticle(*element);
    if (particle == nullptr)
        return;
    AnimateCurrencyFromTo(*particle, origin, element->GetObject());
    AnnounceParticle();
}

void InterfaceManager::AnimateParticleSpend(const CurrencyController& currency, float amount,
                                            engine::SceneObject& target) {
    UICurrencyController* element = AdmitParticle(spendAnimationTime_, currency, amount);
    if (element == nullptr)
        return;
    engine::SceneObject* particle = CreateParticle(*element);
    if (particle == nullptr)
        return;
    AnimateCurrencyFromTo(*particle, element->GetObject(), target);
    AnnounceParticle();
}

void InterfaceManager::AnnounceParticle() {
    if (haptics_ != nullptr)
        haptics_->DefaultFeedback();
    onParticleAnimation.Invoke();
}

// Limits icons per currency id. With a delay of 0.14 s, an icon admitted at 10.00 blocks one at
// 10.10 but not one at 10.15; a refused request leaves the recorded time alone, so steady requests
// still get through. An amount of 0 is turned away before it can use up the slot.
UICurrencyController* InterfaceManager::AdmitParticle(AnimationTimes& times,
                                                      const CurrencyController& currency, float amount) {
    if (amount == 0.0f)
        return nullptr;
    const std::string id(currency.Id());
    double& last = times.try_emplace(id, 0.0).first->second;
    // The frame clock: the rate limit is the same at every game speed, while the flights follow it.
    const double now = engine::Time::ElapsedTime();
    if (now - last < currencyAnimationMinDelay_)
        return nullptr;
    // The time is recorded before the element is looked up, so a currency without an element uses
    // its slot too.
    last = now;
    return GetCurrencyTarget(currency);
}

engine::SceneObject* InterfaceManager::CreateParticle(const UICurrencyController& element) {
    const engine::SceneObject* original = currencyParticleTemplate_.Get();
    engine::ui::Canvas* canvas = mainCanvas_.Get();
    if (original == nullptr || canvas == nullptr)
        return nullptr;
    engine::SceneObject& particle = GetWorld().Instantiate(*original, &canvas->GetObject());
    particle.SetActive(true);
    engine::ui::Image* image = particle.GetComponentInChildren<engine::ui::Image>(true);
    const engine::ui::Image* icon = element.GetIcon();
    // Without an icon on the element, the clone keeps the template's own sprite.
    if (image != nullptr && icon != nullptr)
        image->SetSprite(icon->GetSprite());
    return &particle;
}

// Takes over the particle: it is destroyed here if either end has no screen position, otherwise
// when the flight completes. Both ends are read once, so the icon does not follow an origin or
// target that moves meanwhile.
void InterfaceManager::AnimateCurrencyFromTo(engine::SceneObject& particle, engine::SceneObject& origin,
                                             engine::SceneObject& target) {
    auto* rect = particle.GetComponent<engine::ui::RectTransform>();
    const std::optional<engine::Vector2> start = ScreenPositionOf(origin);
    const std::optional<engine::Vector2> end = ScreenPositionOf(target);
    if (rect == nullptr || !start || !end) {
        GetWorld().Destroy(particle);
        return;
    }
    // Placed at once, so the icon does not wait at the template's position for the tween's first
    // step.
    PlaceAtScreenPoint(*rect, *start);
    // The tween outlives this call, so its callbacks hold handles and check them rather than keep
    // raw pointers. With the InOutQuad ease, a quarter of the duration covers 2 × 0.25² = 0.125 of
    // the way.
    engine::Handle<engine::ui::RectTransform> flying(rect);
    engine::Handle<engine::SceneObject> particleObject(&particle);
    engine::Tween::Value(0.0f, 1.0f, PARTICLE_FLIGHT_DURATION,
                         [flying, from = *start, to = *end](float t) {
                             if (flying)
                                 PlaceAtScreenPoint(*flying, engine::Vector2::Lerp(from, to, t));
                         })
        .SetEase(engine::Ease::InOutQuad)
        .SetLink(particle.GetLifetime())
        .OnComplete([particleObject] {
            if (engine::SceneObject* object = particleObject.Get())
                object->GetWorld().Destroy(*object);
        });
}

// Interface elements are placed by their pivot's screen point; world objects through the main camera.
std::optional<engine::Vector2> InterfaceManager::ScreenPositionOf(const engine::SceneObject& object) const {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>())
        return rect->LocalPointToScreenPoint({0.0f, 0.0f});
    const engine::render::Camera* camera = engine::render::Camera::Main(GetWorld());
    if (camera == nullptr)
        return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().GetPosition());
    return engine::Vector2{screen.x, screen.y};
}

}  // namespace IdleFramework
