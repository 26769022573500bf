/*
 * Checks how the event system finds what lies under a point and turns pointer input into clicks,
 * tints and drags. The hit tests place elements in a scene and compare the names from a raycast,
 * topmost first, with the expected stack. The button and press tests send a press, moves and a
 * release in that order, then look at click counts, tints or recorded calls. Rectangles are x, y,
 * width and height from the parent's bottom left, so a child's place on screen is found by adding
 * up its parents' corners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

// Keeps the order RaycastAll gives, because the tests compare the whole stack from top to bottom.
std::vector<std::string> HitNames(const UiTestScene& scene, Vector2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : scene.ui.Events().RaycastAll(point))
        names.push_back(hit.object->GetName());
    return names;
}

using Names = std::vector<std::string>;

TEST(EventSystemHitTest, TopmostFirstAndLastSiblingOnTop) {
    UiTestScene scene;
    scene.ImageElement("back", {0, 0, 200, 200});
    Image& panel = scene.ImageElement("panel", {50, 50, 100, 100});
    scene.ImageElement("label", {10, 10, 20, 20}, &panel.GetObject());

    // The label spans 50 + 10 = 60 to 80 on both axes, so (65, 65) lies in all three rectangles
    // and (20, 20) in the back one alone.
    EXPECT_EQ(HitNames(scene, {65, 65}), (Names{"label", "panel", "back"}));
    EXPECT_EQ(HitNames(scene, {20, 20}), (Names{"back"}));
    EXPECT_TRUE(HitNames(scene, {300, 300}).empty());

    // Moving the back element after the panel lifts it over the whole panel subtree, while the
    // label stays above its own parent.
    scene.root().FindChild("back")->SetAsLastSibling();
    EXPECT_EQ(HitNames(scene, {65, 65}), (Names{"back", "label", "panel"}));
}

TEST(EventSystemHitTest, HigherSortOrderCanvasIsOnTopWhateverItsHierarchyPlace) {
    UiTestScene scene;
    Canvas& popup = CreateCanvas(scene.world(), "popupCanvas", 10);
    popup.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    scene.ImageElement("hud", {0, 0, 100, 100});
    scene.ImageElement("popup", {0, 0, 100, 100}, &popup.GetObject());
    // The popup canvas comes after the game canvas in the hierarchy; lowering its order puts it below.
    EXPECT_EQ(HitNames(scene, {50, 50}), (Names{"popup", "hud"}));
    popup.SetSortOrder(-1);
    EXPECT_EQ(HitNames(scene, {50, 50}), (Names{"hud", "popup"}));
    // The front hit is now the hud, so this also pins the scene's own canvas at sort order 0,
    // between the popup's 10 and -1.
    EXPECT_EQ(scene.ui.Events().RaycastAll({50, 50}).front().sortOrder, 0);
}

TEST(EventSystemHitTest, GroupsThatDoNotBlockAreSkippedWithTheirDescendants) {
    UiTestScene scene;
    scene.ImageElement("world", {100, 0, 300, 400});
    Image& toast = scene.ImageElement("toast", {0, 0, 200, 200});
    scene.ImageElement("toastIcon", {0, 0, 50, 50}, &toast.GetObject());
    Image& row = scene.ImageElement("toastRow", {0, 0, 200, 50}, &toast.GetObject());
    scene.ImageElement("toastRowIcon", {0, 0, 200, 50}, &row.GetObject());
    // The toastIcon ends at x = 50, so x = 150 misses it and meets the other four.
    ASSERT_EQ(HitNames(scene, {150, 10}), (Names{"toastRowIcon", "toastRow", "toast", "world"}));
    ASSERT_TRUE(scene.ui.Events().IsPointerOverInterface({10, 10}));

    auto& group = toast.GetObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames(scene, {150, 10}), (Names{"world"}));
    // The world element starts at x = 100, so with the toast skipped nothing is left under (10,
    // 10).
    EXPECT_FALSE(scene.ui.Events().IsPointerOverInterface({10, 10}));

    // A disabled group has no say.
    group.SetEnabled(false);
    EXPECT_EQ(HitNames(scene, {150, 10}).size(), 4u);
}

// Covers three separate ways to drop out of hit testing: the raycast target flag, an inactive
// object and a disabled component.
TEST(EventSystemHitTest, SkipsWhatCannotBeHit) {
    UiTestScene scene;
    Image& decoration = scene.ImageElement("decoration", {0, 0, 100, 100});
    Image& hidden = scene.ImageElement("hidden", {0, 0, 100, 100});
    Image& off = scene.ImageElement("off", {0, 0, 100, 100});
    decoration.SetRaycastTarget(false);
    hidden.GetObject().SetActive(false);
    off.SetEnabled(false);
    EXPECT_TRUE(HitNames(scene, {50, 50}).empty());

    // A mask clips hits to its rectangle: the part of the child outside it lets touches through.
    SceneObject& viewport = scene.Element("viewport", {100, 0, 100, 100});
    viewport.AddComponent<RectMask>();
    // On screen the child spans x 150 to 250 and the mask 100 to 200, so 175 is inside both and
    // 225 is inside the child only.
    scene.ImageElement("clipped", {50, 0, 100, 100}, &viewport);
    EXPECT_EQ(HitNames(scene, {175, 50}), (Names{"clipped"}));
    EXPECT_TRUE(HitNames(scene, {225, 50}).empty());
}

TEST(EventSystemHitTest, ReportsTheObjectsLayers) {
    UiTestScene scene;
    Image& image = scene.ImageElement("icon", {0, 0, 100, 100});
    EXPECT_EQ(scene.ui.Events().RaycastAll({5, 5}).front().layer, Layers::NameToLayer("UI"));
    // The second raycast must see the new layer, so the layer may not be remembered from the first
    // one.
    image.GetObject().SetLayer(3);
    EXPECT_EQ(scene.ui.Events().RaycastAll({5, 5}).front().layer, 3);
}

// A button on screen from (100, 100) to (200, 150) with a click counter. The scene must stay
// declared before the image and the button, because members are initialised in declaration order
// and both references are made from it.
class ButtonFixture : public ::testing::Test {
protected:
    ButtonFixture()
        : image(scene.ImageElement("button", {100, 100, 100, 50})),
          button(image.GetObject().AddComponent<Button>()) {
        button.OnClick().AddListener([this] { ++clicks; });
    }

    UiTestScene scene;
    Image& image;
    Button& button;
    int clicks = 0;
};

TEST_F(ButtonFixture, ClicksOnlyWhenPressedAndReleasedOverIt) {
    scene.Tap({150, 125});
    EXPECT_EQ(clicks, 1);

    scene.Press({150, 125});
    scene.Hold({400, 400});
    scene.Release({400, 400});
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    scene.Press({400, 400});
    scene.Hold({150, 125});
    scene.Release({150, 125});
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";

    // Moving off and back before the release still counts: the press and release are both over it.
    scene.Press({105, 105});
    scene.Hold({108, 106});
    // The release is about 98 pixels from the press, far over the drag threshold, yet it clicks:
    // no object here handles drags.
    scene.Release({195, 145});
    EXPECT_EQ(clicks, 2);
}

// Each obstacle is lifted again before the next one is tried, so every zero count has a single
// cause.
TEST_F(ButtonFixture, NoClickWhenNotInteractableOrCoveredOrCancelled) {
    button.SetInteractable(false);
    scene.Tap({150, 125});
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);

    auto& group = scene.root().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    scene.Tap({150, 125});
    EXPECT_EQ(clicks, 0) << "a group above it is not interactable";
    group.SetInteractable(true);

    // Added after the button under the same parent, so it lies on top and covers the button
    // completely.
    Image& cover = scene.ImageElement("cover", {0, 0, 800, 600});
    scene.Tap({150, 125});
    EXPECT_EQ(clicks, 0) << "something on top takes the touch";
    cover.SetRaycastTarget(false);

    scene.Press({150, 125});
    // Ends the press through ProcessPointer directly, with the event marked as cancelled, although
    // the pointer is still over the button.
    scene.ui.Events().ProcessPointer({{150, 125}, false, false, true, true, {}});
    EXPECT_EQ(clicks, 0) << "a cancelled pointer does not click";

    // A count of exactly one shows that the cancelled press left nothing behind and that the
    // earlier obstacles are really gone.
    scene.Tap({150, 125});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PressedLookWhileHeldAndDisabledLook) {
    scene.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(image.GetStateTint(), button.GetColors().normal);
    scene.Press({150, 125});
    EXPECT_EQ(image.GetStateTint(), button.GetColors().pressed);
    scene.Hold({500, 500});
    EXPECT_EQ(image.GetStateTint(), button.GetColors().pressed) << "held, even off the button";
    scene.Release({500, 500});
    EXPECT_EQ(image.GetStateTint(), button.GetColors().normal);

    // The group sits on an ancestor and no pointer event follows, so the button has to pick up the
    // change during the engine step.
    scene.root().AddComponent<CanvasGroup>().SetInteractable(false);
    scene.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(image.GetStateTint(), button.GetColors().disabled);
    EXPECT_EQ(image.GetColor(), Color::White()) << "the look never overwrites the colour";
}

// A template's inner references must point into the copy after instantiation, while its listeners
// are carried over.
TEST(ButtonTemplate, CopiesLookThroughTheirOwnGraphicAndKeepTheirListeners) {
    UiTestScene scene;
    SceneObject& prefab = scene.world().CreateTemplate("buyButton");
    prefab.AddComponent<RectTransform>();
    SceneObject& face = CreateUiObject(scene.world(), "face", &prefab);
    auto& faceImage = face.AddComponent<Image>();
    auto& prefabButton = prefab.AddComponent<Button>();
    prefabButton.SetTargetGraphic(&faceImage);
    int clicks = 0;
    prefabButton.OnClick().AddListener([&] { ++clicks; });

    SceneObject& copy = scene.world().Instantiate(prefab, &scene.root());
    auto& rect = *copy.GetComponent<RectTransform>();
    // Anchors and pivot in the bottom left corner with a size of 100 put the copy's centre at (50,
    // 50), the point pressed below.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 100});
    Image* copiedFace = copy.FindChild("face")->GetComponent<Image>();
    Button* copiedButton = copy.GetComponent<Button>();
    ASSERT_NE(copiedFace, &faceImage);
    EXPECT_EQ(copiedButton->GetTargetGraphic(), copiedFace);

    scene.Press({50, 50});
    EXPECT_EQ(copiedFace->GetStateTint(), copiedButton->GetColors().pressed);
    EXPECT_EQ(faceImage.GetStateTint(), Color::White()) << "the template is untouched";
    scene.Release({50, 50});
    // The listener was added to the template's button only, so this click proves that the copy
    // received it.
    EXPECT_EQ(clicks, 1);
}

// The answer is settled when the press starts and holds until the release, wherever the pointer
// goes in between.
TEST(EventSystemPress, TellsWhetherThePressBeganOverTheInterface) {
    UiTestScene scene;
    scene.ImageElement("panel", {0, 0, 100, 100});
    EventSystem& events = scene.ui.Events();

    scene.Press({50, 50});
    EXPECT_TRUE(events.PressBeganOverInterface());
    scene.Hold({300, 300});
    EXPECT_TRUE(events.PressBeganOverInterface()) << "still the same press";
    scene.Release({300, 300});
    EXPECT_FALSE(events.PressBeganOverInterface());

    scene.Press({300, 300});
    EXPECT_FALSE(events.PressBeganOverInterface());
    scene.Hold({50, 50});
    EXPECT_FALSE(events.PressBeganOverInterface())
        << "a joystick drag that wanders over a panel stays the joystick's";
    EXPECT_TRUE(events.IsPointerOverInterface({50, 50}));
}

TEST(EventSystemPress, DraggingPastTheThresholdStartsADragAndCancelsTheClick) {
    // Logs each drag callback as text, with the horizontal delta cut to a whole number, so that
    // order and amounts are checked in one comparison.
    struct DragRecorder : Component, DragHandler {
        std::vector<std::string> calls;
        void OnBeginDrag(const PointerEventData&) override { calls.push_back("begin"); }
        void OnDrag(const PointerEventData& data) override {
            calls.push_back("drag " + std::to_string(static_cast<int>(data.delta.x)));
        }
        void OnEndDrag(const PointerEventData&) override { calls.push_back("end"); }
    };
    UiTestScene scene;
    Image& list = scene.ImageElement("list", {0, 0, 400, 400});
    auto& recorder = list.GetObject().AddComponent<DragRecorder>();
    Image& row = scene.ImageElement("row", {0, 0, 400, 50}, &list.GetObject());
    int clicks = 0;
    row.GetObject().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });

    scene.Press({10, 10});
    scene.Hold({15, 10});  // under the 10 pixel threshold
    EXPECT_TRUE(recorder.calls.empty());
    // The pointer is now 30 pixels from the press, so the drag begins. Its first delta is 40 - 15
    // = 25, counted from the previous position and not from the press.
    scene.Hold({40, 10});
    scene.Hold({60, 10});
    scene.Release({60, 10});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "drag 25", "drag 20", "end"}));
    // The release is still over the row, so only the drag on its parent list can have cancelled
    // the click.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::ui
