#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace crownfield {

// A full-screen dialog that exists once per dialog class T in a game (`class SettingsPopup : public
// PopupController<SettingsPopup>`): it fades its overlay group in and out and blocks touches from the
// start of a fade-in to the end of a fade-out. A hidden dialog stays active, transparent and lets touches
// through. Derived dialogs override the hooks; one that overrides Awake calls the base first and stops
// when IsRegistered() is false (it was a second copy and removes itself).
//
// Toggles supersede each other: a new fade replaces a running one, and only the latest toggle's fade
// finishes (its hooks and onHide). Hiding a dialog that is already hiding or hidden does nothing, so a
// dialog whose closing confirms something cannot confirm twice.
template <class T>
class PopupController : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.6f;

    // The running game's registered dialog of class T (see engine::ActiveWorld); nothing once it is
    // destroyed.
    static T* Instance() { return engine::SingleInstance<T>::Active(); }

    engine::ui::CanvasGroup* GetOverlay() const { return overlay_.Get(); }
    void SetOverlay(engine::ui::CanvasGroup* overlay) { overlay_ = overlay; }
    engine::ui::Button* GetCloseButton() const { return closeButton_.Get(); }
    void SetCloseButton(engine::ui::Button* button) { closeButton_ = button; }

    void Show() { Toggle(true, false); }
    void Show(bool instant) { Toggle(true, instant); }
    void Hide() { Toggle(false, false); }
    void Hide(bool instant) { Toggle(false, instant); }
    void Toggle(bool visible, bool instant);

    // The state the latest toggle asked for.
    bool IsShown() const { return shown_; }
    bool IsFading() const { return fade_.IsActive(); }
    bool IsRegistered() const { return engine::SingleInstance<T>::In(GetWorld()) == this; }

    // When a fade-in starts.
    engine::Event<> onShow;
    // When a fade-out has finished.
    engine::Event<> onHide;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnCloseButtonClicked() { Hide(); }
    virtual void OnWillShow() {}
    virtual void OnDidShow() {}
    virtual void OnWillHide() {}
    virtual void OnDidHide() {}

private:
    void ApplyAtOnce(bool visible);
    void StartFade(bool visible);
    void FinishFade(bool visible, std::uint64_t toggle);

    engine::Handle<engine::ui::CanvasGroup> overlay_;
    engine::Handle<engine::ui::Button> closeButton_;
    engine::Handle<engine::ui::Button> subscribedCloseButton_;
    engine::ListenerId closeListener_ = 0;
    engine::TweenHandle fade_;
    std::uint64_t latestToggle_ = 0;
    bool shown_ = false;
};

template <class T>
void PopupController<T>::Awake() {
    if (T* registered = engine::SingleInstance<T>::In(GetWorld());
        registered != nullptr && registered != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    engine::SingleInstance<T>::Register(GetWorld(), static_cast<T&>(*this));
    Toggle(false, true);
}

template <class T>
void PopupController<T>::OnEnable() {
    engine::ui::Button* button = closeButton_.Get();
    if (button == nullptr)
        return;
    closeListener_ = button->OnClick().AddListener(GetLifetime(), [this] { OnCloseButtonClicked(); });
    subscribedCloseButton_ = button;
}

template <class T>
void PopupController<T>::OnDisable() {
    if (engine::ui::Button* button = subscribedCloseButton_.Get())
        button->OnClick().RemoveListener(closeListener_);
    subscribedCloseButton_.Reset();
}

template <class T>
void PopupController<T>::Toggle(bool visible, bool instant) {
    if (!instant && !visible && !shown_)
        return;
    ++latestToggle_;
    shown_ = visible;
    fade_.Kill();
    if (instant) {
        ApplyAtOnce(visible);
        return;
    }
    StartFade(visible);
}

template <class T>
void PopupController<T>::ApplyAtOnce(bool visible) {
    if (engine::ui::CanvasGroup* overlay = overlay_.Get()) {
        overlay->SetBlocksRaycasts(visible);
        overlay->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

template <class T>
void PopupController<T>::StartFade(bool visible) {
    engine::ui::CanvasGroup* overlay = overlay_.Get();
    if (visible) {
        if (overlay != nullptr)
            overlay->SetBlocksRaycasts(true);
        OnWillShow();
        onShow.Invoke();
    } else {
        OnWillHide();
    }
    if (overlay == nullptr) {
        FinishFade(visible, latestToggle_);
        return;
    }
    engine::Handle<engine::ui::CanvasGroup> group(overlay);
    const std::uint64_t toggle = latestToggle_;
    fade_ = engine::Tween::To([group] { return group ? group->GetAlpha() : 0.0f; },
                              [group](float alpha) {
                                  if (group)
                                      group->SetAlpha(alpha);
                              },
                              visible ? 1.0f : 0.0f, FADE_DURATION)
                .SetLink(GetLifetime())
                .OnComplete([this, visible, toggle] { FinishFade(visible, toggle); });
}

template <class T>
void PopupController<T>::FinishFade(bool visible, std::uint64_t toggle) {
    if (toggle != latestToggle_)
        return;
    if (visible) {
        OnDidShow();
        return;
    }
    if (engine::ui::CanvasGroup* overlay = overlay_.Get())
        overlay->SetBlocksRaycasts(false);
    OnDidHide();
    onHide.Invoke();
}

}  // namespace crownfield
