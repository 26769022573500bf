/*
 * Lays out the default level's interface on several screen shapes and checks that it stays usable
 * on each. The fixture starts a game per test and case, applies the size and safe area, fills the
 * currencies and updates the layout before any rectangle is read. The tests then collect screen
 * rectangles and compare them with the safe area, with each other or with the whole screen; the
 * last one projects ground points through the camera instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/core/SingleInstance.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "military/army/BarrackPopup.h"
#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace crownfield {
namespace {

using engine::ui::Rect;
using engine::ui::ScreenInsets;
using testing::DefaultLevelGame;

// A phone held upright and on its side, at two resolutions, with and without the edges a notch and
// rounded corners take (the page reports them in pixels; a desktop reports none).
struct ScreenCase {
    const char* name;
    PixelSize size;
    ScreenInsets safeArea;
};

// Each name also becomes part of a test's name, so two cases must still differ once their
// punctuation and spaces are replaced by underscores.
const ScreenCase kScreens[] = {
    {"portrait 720x1280", {720, 1280}, {}},
    {"portrait 1080x2400", {1080, 2400}, {}},
    {"landscape 1280x720", {1280, 720}, {}},
    {"landscape 2400x1080", {2400, 1080}, {}},
    {"portrait 1080x2400 under a notch", {1080, 2400}, {0, 0, 140, 100}},
    {"landscape 2400x1080 beside a notch", {2400, 1080}, {140, 140, 0, 60}},
};

struct NamedRect {
    std::string name;
    Rect rect;
};

// The rectangle is written as its minimum corner, then its maximum corner, so a failure shows at
// once which edge went too far.
std::string Describe(const NamedRect& element) {
    const Rect& r = element.rect;
    return element.name + " [" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " +
           std::to_string(r.XMax()) + ", " + std::to_string(r.YMax()) + "]";
}

// The default level's heads-up display at one screen size: every currency holds some, so the bar shows
// all its elements.
class ScreenLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The order matters: the size and safe area come first, then the amounts, then two frames in
    // which the interface can react to both, and last a layout update so that the rectangles read
    // by the tests are current.
    void SetUp() override {
        const ScreenCase& screen = GetParam();
        game.ui.SetScreenSize(static_cast<float>(screen.size.width), static_cast<float>(screen.size.height));
        game.ui.SetSafeArea(screen.safeArea);
        idle = engine::SingleInstance<IdleFramework::IdleManager>::In(game.World());
        ASSERT_NE(idle, nullptr);
        // The soldiers each stand at the barrack as a soldier of their own: a handful of them.
        for (const auto& currency : idle->Currencies()) {
            if (currency)
                currency->SetAmount(currency->Id() == "soldiers" ? 5.0f : 1234.0f);
        }
        game.Step(2);
        game.ui.UpdateLayout();
    }

    // The screen without its insets, with y growing upwards, which is why the bottom inset sets
    // the minimum and the top one is taken from the height. On a screen 2400 wide, a left and a
    // right inset of 140 each leave x from 140 to 2260.
    Rect SafeArea() const {
        const ScreenCase& screen = GetParam();
        const ScreenInsets& in = screen.safeArea;
        return Rect::FromMinMax({in.left, in.bottom}, {static_cast<float>(screen.size.width) - in.right,
                                                       static_cast<float>(screen.size.height) - in.top});
    }

    // A name absent from the world fails the test, while an element that exists but is hidden is
    // left out, as it takes no room on the screen. It returns void because ASSERT_NE needs that.
    void Add(std::vector<NamedRect>& into, const std::string& name) {
        engine::SceneObject* object = game.World().FindObjectByName(name);
        ASSERT_NE(object, nullptr) << name;
        if (object->IsActiveInHierarchy())
            into.push_back({name, object->GetComponent<engine::ui::RectTransform>()->GetScreenRect()});
    }

    // The elements shown in the heads-up display, each by its screen rectangle.
    std::vector<NamedRect> ShownElements() {
        std::vector<NamedRect> shown;
        for (const char* name :
             {"Title Panel", "Level", "Level Up Button", "Settings Button", "Barrack Button"})
            Add(shown, name);
        // Currency elements are found by type, so a currency added to the level is checked without
        // naming it here.
        for (auto* element : game.World().FindObjectsOfType<IdleFramework::UICurrencyController>())
            shown.push_back(
                {element->GetObject().GetName(),
                 element->GetObject().GetComponent<engine::ui::RectTransform>()->GetScreenRect()});
        return shown;
    }

    // Edges may lie exactly on the safe area's border. The inner loop starts after i, so each pair
    // is compared once and no element with itself.
    void ExpectInsideAndApart(const std::vector<NamedRect>& shown) {
        const Rect safe = SafeArea();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Rect& r = shown[i].rect;
            EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.XMax() <= safe.XMax() && r.YMax() <= safe.YMax())
                << Describe(shown[i]) << " leaves the safe area";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Rect overlap = Rect::Intersect(r, shown[j].rect);
                // Both sides must be positive for an overlap: elements spanning x 0 to 100 and 100
                // to 200 share an edge, their intersection has no width, and they pass.
                EXPECT_FALSE(overlap.width > 0.0f && overlap.height > 0.0f)
                    << Describe(shown[i]) << " overlaps " << Describe(shown[j]);
            }
        }
    }

    // GoogleTest builds a new fixture for each test and case, so every one starts with its own
    // game and no popup or amount carries over.
    DefaultLevelGame game;
    IdleFramework::IdleManager* idle = nullptr;
};

TEST_P(ScreenLayout, HeadsUpElementsStayInsideTheSafeAreaAndApart) {
    const std::vector<NamedRect> shown = ShownElements();
    // The title, money and four more currencies, the level display and the settings button.
    EXPECT_GE(shown.size(), 5u);
    ExpectInsideAndApart(shown);
}

TEST_P(ScreenLayout, TheLevelUpButtonTakesTheLevelDisplaysPlace) {
    auto* hud = game.World().FindObjectOfType<IdleFramework::InterfaceManager>();
    ASSERT_NE(hud, nullptr);
    hud->ToggleLevelUpButton(true);
    // Switching the button changes what is shown, so the layout is updated before the rectangles
    // are read again.
    game.ui.UpdateLayout();
    const std::vector<NamedRect> shown = ShownElements();
    ASSERT_TRUE(game.World().FindObjectByName("Level Up Button")->IsActiveInHierarchy());
    // The level display and the button are both among the collected names. Were both shown in the
    // same place, the overlap check would fail, so passing means that one gave way to the other.
    ExpectInsideAndApart(shown);
}

// A dialog is centred on the whole screen: its panel must fit the narrow side.
TEST_P(ScreenLayout, DialogPanelsFitTheScreen) {
    const ScreenCase& screen = GetParam();
    const Rect whole{0.0f, 0.0f, static_cast<float>(screen.size.width),
                     static_cast<float>(screen.size.height)};
    // The popups have different types, so they are listed by their common base and each is cast
    // back below to reach its own Show. None is closed before the next opens, which does no harm
    // here because each panel is measured against the screen alone.
    for (engine::Component* popup :
         std::vector<engine::Component*>{engine::SingleInstance<LevelUpPopup>::In(game.World()),
                                         engine::SingleInstance<SettingsPopup>::In(game.World()),
                                         engine::SingleInstance<BarrackPopup>::In(game.World())}) {
        ASSERT_NE(popup, nullptr);
        popup->GetObject().SetActive(true);
        if (auto* levelUp = dynamic_cast<LevelUpPopup*>(popup))
            levelUp->Show(true);
        if (auto* settings = dynamic_cast<SettingsPopup*>(popup))
            settings->Show(true);
        if (auto* barrack = dynamic_cast<BarrackPopup*>(popup))
            barrack->Show(true);
        game.Step();
        game.ui.UpdateLayout();
        engine::SceneObject* panel = popup->GetObject().FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        const Rect r = panel->GetComponent<engine::ui::RectTransform>()->GetScreenRect();
        EXPECT_TRUE(r.x >= whole.x && r.y >= whole.y && r.XMax() <= whole.XMax() && r.YMax() <= whole.YMax())
            << Describe({popup->GetObject().GetName(), r});
        // The lower bound keeps a panel from passing by being tiny: on a 720x1280 screen it must
        // be wider than 360 pixels.
        EXPECT_GT(r.width, 0.5f * std::min(whole.width, whole.height)) << "shrunk more than it must";
    }
}

// The camera follows the hero; the tiles two tiles away from the hero's, on both axes and diagonally,
// are on the screen whichever way the phone is held.
TEST_P(ScreenLayout, TheCameraFramesTheHerosSurroundings) {
    const ScreenCase& screen = GetParam();
    const engine::Vector2 size{static_cast<float>(screen.size.width), static_cast<float>(screen.size.height)};
    const engine::render::Camera* camera = engine::render::Camera::Main(game.World());
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 hero = game.HeroPosition();
    // In world units, so a tile is 10 units wide.
    constexpr float kTwoTiles = 20.0f;
    // The two loops visit a three by three grid of ground points around the hero, its own position
    // included.
    for (float dx : {-kTwoTiles, 0.0f, kTwoTiles}) {
        for (float dz : {-kTwoTiles, 0.0f, kTwoTiles}) {
            const engine::Vector3 point =
                camera->WorldToScreenPoint(hero + engine::Vector3{dx, 0.0f, dz}, size);
            // Depth is checked as well, because a point behind the camera can still project to
            // coordinates within the screen.
            EXPECT_GT(point.z, 0.0f);
            EXPECT_TRUE(point.x >= 0.0f && point.x <= size.x && point.y >= 0.0f && point.y <= size.y)
                << "the ground " << dx << ", " << dz << " from the hero is at " << point.x << ", " << point.y;
        }
    }
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(hero, size);
    // Only the horizontal position is held to the middle, within a twentieth of the width: on a
    // 720 pixel wide screen, 324 to 396.
    EXPECT_NEAR(onScreen.x, size.x * 0.5f, size.x * 0.05f);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "portrait 720x1280"
// becomes "portrait_720x1280".
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace crownfield
