#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "idle/CurrencyData.h"

namespace IdleFramework {

// One element of the currency bar: the currency's icon and its short-formatted amount, which punches
// whenever the amount really changes.
class UICurrencyController : public engine::Component {
public:
    static constexpr float NOT_SHOWN = -1.0f;
    static constexpr int PUNCH_VIBRATO = 10;
    static constexpr float PUNCH_ELASTICITY = 1.0f;

    UICurrencyController() = default;
    // A copy takes the settings; it shows nothing yet.
    UICurrencyController(const UICurrencyController& other);

    const std::shared_ptr<CurrencyData>& Currency() const { return currency_; }
    void SetCurrency(std::shared_ptr<CurrencyData> currency) { currency_ = std::move(currency); }
    engine::ui::Image* GetIcon() const { return icon_.Get(); }
    void SetIcon(engine::ui::Image* icon) { icon_ = icon; }
    engine::ui::Text* GetLabel() const { return label_.Get(); }
    void SetLabel(engine::ui::Text* label) { label_ = label; }
    void SetPunchScale(const engine::Vector3& scale) { punchScale_ = scale; }
    void SetPunchDuration(float seconds) { punchDuration_ = seconds; }

    // The amount last shown; NOT_SHOWN before the first.
    float CurrentAmount() const { return currentAmount_; }
    bool IsAnimating() const { return animating_; }

    // Shows the currency's icon and, when it changed, its amount with a punch.
    void UpdateState();

protected:
    void Start() override { UpdateState(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIcon();
    void Punch();

    std::shared_ptr<CurrencyData> currency_;
    engine::Handle<engine::ui::Image> icon_;
    engine::Handle<engine::ui::Text> label_;
    float currentAmount_ = NOT_SHOWN;
    bool animating_ = false;
    engine::Vector3 punchScale_{0.4f, 0.4f, 0.4f};
    float punchDuration_ = 0.35f;
    engine::TweenHandle punch_;
    std::string iconShown_;
    std::shared_ptr<CurrencyData> subscribedCurrency_;
    engine::ListenerId invalidateListener_ = 0;
};

}  // namespace IdleFramework
