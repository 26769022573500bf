/*
 * Checks fading dialogs, click actions and button looks on a small scene stepped by hand. For the
 * dialog, hooks and events write into one journal, so a test can compare their exact order along
 * with the overlay's alpha and whether a tap is caught. A fade is still running after 0.3 seconds
 * and over after 0.65, so the length of a wait decides which state a check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"
#include "support/FrameStepping.h"
#include "ui/ButtonAction.h"
#include "ui/ButtonStateBehaviour.h"
#include "ui/PopupController.h"

namespace crownfield {

// A dialog that notes its hooks.
class NoticePopup : public PopupController<NoticePopup> {
public:
    // Written by the hooks below and by the fixture's onShow and onHide listeners, so one list
    // gives the order between both.
    std::vector<std::string> journal;

protected:
    void OnWillShow() override { journal.push_back("willShow"); }
    void OnDidShow() override { journal.push_back("didShow"); }
    void OnWillHide() override { journal.push_back("willHide"); }
    void OnDidHide() override { journal.push_back("didHide"); }
};

namespace {

using support::kFrame;
using Journal = std::vector<std::string>;

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& object = scene.ImageElement("Notice", {0, 0, 800, 600}).GetObject();
        // Inactive while it is put together, so the popup has its overlay, close button and
        // listeners before it is activated. The single frame at the end lets the hidden start
        // settle before a test begins.
        object.SetActive(false);
        overlay = &object.AddComponent<engine::ui::CanvasGroup>();
        popup = &object.AddComponent<NoticePopup>();
        popup->SetOverlay(overlay);
        engine::SceneObject& close = scene.ImageElement("Close", {700, 500, 80, 80}, &object).GetObject();
        closeButton = &close.AddComponent<engine::ui::Button>();
        popup->SetCloseButton(closeButton);
        popup->onShow.AddListener([this] { popup->journal.push_back("onShow"); });
        popup->onHide.AddListener([this] { popup->journal.push_back("onHide"); });
        object.SetActive(true);
        Frames(1);
    }
    void Frames(int count) { support::StepFrames(scene.engine, count); }
    void Seconds(float seconds) { support::StepSeconds(scene.engine, seconds); }
    // Whether a tap in the dialog's middle lands on it.
    bool TakesTouches() { return !scene.ui.Events().RaycastAll({400, 300}).empty(); }

    engine::ui::UiTestScene scene;
    engine::ui::CanvasGroup* overlay = nullptr;
    NoticePopup* popup = nullptr;
    engine::ui::Button* closeButton = nullptr;
};

TEST_F(PopupTest, StartsHiddenAndRegistered) {
    EXPECT_EQ(NoticePopup::Instance(), popup);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.0f);
    EXPECT_FALSE(TakesTouches());
    EXPECT_TRUE(popup->journal.empty()) << "the hidden start runs no hook";
}

TEST_F(PopupTest, ShowAndHideFadeRunTheHooksAndBlockTouchesMeanwhile) {
    // The events sit at opposite ends: onShow fires as the fade-in starts, onHide only after the
    // fade-out has ended and didHide has run.
    popup->Show();
    EXPECT_EQ(popup->journal, (Journal{"willShow", "onShow"}));
    EXPECT_TRUE(TakesTouches()) << "from the start of the fade-in";
    Seconds(0.3f);
    EXPECT_GT(overlay->GetAlpha(), 0.1f);
    EXPECT_LT(overlay->GetAlpha(), 1.0f);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 1.0f);
    EXPECT_EQ(popup->journal.back(), "didShow");

    popup->journal.clear();
    closeButton->Press();
    EXPECT_EQ(popup->journal, Journal{"willHide"});
    Seconds(0.3f);
    EXPECT_TRUE(TakesTouches()) << "still blocking while fading out";
    Seconds(0.35f);
    EXPECT_EQ(popup->journal, (Journal{"willHide", "didHide", "onHide"}));
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.0f);
    EXPECT_FALSE(TakesTouches());
}

TEST_F(PopupTest, ShownAgainWhileHidingEndsVisibleAndTakingTouches) {
    popup->Show();
    Seconds(0.7f);
    popup->Hide();
    Seconds(0.2f);
    // Comes 0.2 seconds into the fade-out. One second later that fade-out would be long over, so
    // its ending must have been dropped: no onHide, and touches are still taken.
    popup->Show();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 1.0f);
    EXPECT_TRUE(TakesTouches()) << "the superseded fade-out must not switch touches off";
    EXPECT_EQ(std::count(popup->journal.begin(), popup->journal.end(), "onHide"), 0);
}

TEST_F(PopupTest, HiddenBeforeTheFadeInEndsFinishesHidden) {
    popup->Show();
    Seconds(0.2f);
    popup->Hide();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.0f);
    EXPECT_FALSE(TakesTouches());
    // No didShow appears because the fade-in never reached its end, while the hide still runs its
    // full set of calls.
    EXPECT_EQ(popup->journal, (Journal{"willShow", "onShow", "willHide", "didHide", "onHide"}));
}

TEST_F(PopupTest, ASecondHideWhileHidingDoesNothing) {
    popup->Show();
    Seconds(0.7f);
    popup->journal.clear();
    popup->Hide();
    Seconds(0.1f);
    // The fade-out is still running here, so the repeated call must not add a second willHide or
    // onHide.
    popup->Hide();
    Seconds(1.0f);
    EXPECT_EQ(popup->journal, (Journal{"willHide", "didHide", "onHide"}));
    popup->Hide();
    EXPECT_EQ(popup->journal.size(), 3u) << "nor does hiding a hidden dialog";
}

TEST_F(PopupTest, InstantTogglesRunNoHooks) {
    // With true, alpha and touch blocking change at once, without a frame in between, and neither
    // hooks nor events run.
    popup->Show(true);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 1.0f);
    EXPECT_TRUE(TakesTouches());
    popup->Hide(true);
    EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.0f);
    EXPECT_FALSE(TakesTouches());
    EXPECT_TRUE(popup->journal.empty());
}

TEST_F(PopupTest, ASecondCopyRemovesItself) {
    engine::SceneObject& object = scene.Element("Notice copy", {0, 0, 10, 10});
    object.SetActive(false);
    object.AddComponent<NoticePopup>();
    // Activation destroys the copy, so the reference must not be used afterwards; the handle is
    // what can still be asked.
    const engine::Handle<engine::SceneObject> copy(&object);
    object.SetActive(true);
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(NoticePopup::Instance(), popup);
}

// Counts its clicks.
class CountingAction : public ButtonAction {
public:
    void Execute() override {
        ButtonAction::Execute();
        ++clicks;
    }
    int clicks = 0;
};

TEST(ButtonActionTest, ReactsWhileEnabledAndSubscribesOncePerEnable) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& object = scene.ImageElement("Upgrade", {0, 0, 50, 50}).GetObject();
    auto& button = object.AddComponent<engine::ui::Button>();
    // Off while the action is added and given its button, so that it already knows the button when
    // activation enables it.
    object.SetActive(false);
    auto& action = object.AddComponent<CountingAction>();
    action.TakeButtonOfOwnObject();
    EXPECT_EQ(action.GetButton(), &button);
    object.SetActive(true);

    button.Press();
    EXPECT_EQ(action.clicks, 1);
    action.SetEnabled(false);
    button.Press();
    EXPECT_EQ(action.clicks, 1) << "a disabled action does not react";
    // One press must add one click: a subscription left over from the first enabling would make
    // the count 3.
    action.SetEnabled(true);
    button.Press();
    EXPECT_EQ(action.clicks, 2) << "subscribed again exactly once";
}

TEST(ButtonActionTest, WithoutAButtonEnablingAndDisablingDoNothing) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& object = scene.Element("Bare", {0, 0, 50, 50});
    // There is no button on this object, so enabling and disabling must cope with a null one.
    auto& action = object.AddComponent<CountingAction>();
    action.SetEnabled(false);
    action.SetEnabled(true);
    EXPECT_EQ(action.GetButton(), nullptr);
    EXPECT_EQ(action.clicks, 0);
}

TEST(ButtonStateBehaviourTest, ShowsTheLookOfWhetherTheButtonTakesClicks) {
    engine::ui::UiTestScene scene;
    engine::SceneObject& object = scene.ImageElement("Buy", {0, 0, 50, 50}).GetObject();
    auto& button = object.AddComponent<engine::ui::Button>();
    engine::SceneObject& normal = scene.Element("Normal", {0, 0, 50, 50}, &object);
    engine::SceneObject& disabled = scene.Element("Disabled", {0, 0, 50, 50}, &object);
    auto& looks = object.AddComponent<ButtonStateBehaviour>();
    looks.FillFromHierarchy();
    EXPECT_EQ(looks.GetButton(), &button);

    // Each check follows a stepped frame, which gives the behaviour its turn to read the button's
    // state and switch the two children.
    scene.engine.Step(kFrame);
    EXPECT_TRUE(normal.IsActiveSelf());
    EXPECT_FALSE(disabled.IsActiveSelf());
    button.SetInteractable(false);
    scene.engine.Step(kFrame);
    EXPECT_FALSE(normal.IsActiveSelf());
    EXPECT_TRUE(disabled.IsActiveSelf());
}

}  // namespace
}  // namespace crownfield
