/*
 * Checks the currency bar of the heads-up display in a level built from JSON: which currencies
 * have an element, when it shows, where it sits and where the icon of a gain flies to. The fixture
 * registers the icons and kinds, builds the level and runs one frame before it looks up the
 * manager and the display. Tests then change amounts and step frames, each followed by a layout
 * pass, because the screen rectangles they compare are only current after one.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/core/Services.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "idle/CurrencyIcons.h"
#include "idle/IdleKinds.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "support/FrameStepping.h"
#include "ui/UiKinds.h"

namespace crownfield {
namespace {

using IdleFramework::CurrencyController;
using IdleFramework::UICurrencyController;

// An economy with two bar currencies and a count without a bar element, and the heads-up display on a
// canvas of the reference size, so one reference unit is one screen pixel.
const std::string kLevel = R"({
    "economy": {"kind": "economy", "id": "economy", "currencies": [
        {"id": "wood"}, {"id": "food"}, {"id": "tiles", "icon": "tile", "bar": false}]},
    "interface": {"kind": "canvas", "referenceResolution": [1280, 720], "children": [
        {"kind": "headsUp", "id": "hud", "economy": "economy"}]}})";

// The level built with the game's icons and interface; each frame is laid out as the frontend lays it
// out before drawing.
class CurrencyBar : public ::testing::Test {
protected:
    // The order matters: the icons and the screen size are in place before the level is built, and
    // the kinds before BuildLevel() reads them. The managers are looked up only after the first
    // frame.
    CurrencyBar() {
        data.Serve(engine.GetWorld());
        IdleFramework::RegisterCurrencyIcons(icons);
        ui.SetScreenSize(1280.0f, 720.0f);
        kinds = [] {
            KindRegistry registry;
            IdleFramework::RegisterKinds(registry);
            ui::RegisterKinds(registry);
            return registry;
        }();
        testing::BuildLevel(engine, kinds, kLevel);
        Step();
        idle = IdleFramework::IdleManager::Instance();
        hud = engine.GetWorld().FindObjectOfType<IdleFramework::InterfaceManager>();
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            support::StepFrames(engine, 1);
            ui.UpdateLayout();
        }
    }
    void Seconds(float seconds) { Step(support::FramesIn(seconds)); }

    // The result is dereferenced unchecked, so the id must be one the economy has. "money" is such
    // an id although the level does not list it.
    CurrencyController& Currency(const char* id) const { return *idle->GetCurrency(id); }
    // Null for a currency without a bar element, such as "tiles".
    UICurrencyController* Element(const char* id) const { return hud->GetCurrencyTarget(Currency(id)); }
    static engine::ui::Rect ScreenRect(const engine::SceneObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->GetScreenRect();
    }
    static bool Shown(const UICurrencyController& element) {
        return element.GetObject().IsActiveInHierarchy();
    }

    // The folder, the textures and the icons outlive the engine, as in the game host.
    engine::testing::ScopedDataFolder data;
    engine::render::TextureStore textures;
    engine::ui::IconLibrary icons{textures};
    engine::Engine engine;
    // Declared after both the icons and the engine, so this registration is released while both
    // still exist.
    engine::ServiceRegistration iconsServed = engine.GetWorld().GetServices().Provide(icons);
    engine::ui::UiSystem ui{engine.GetWorld()};
    KindRegistry kinds;
    IdleFramework::IdleManager* idle = nullptr;
    IdleFramework::InterfaceManager* hud = nullptr;
};

TEST_F(CurrencyBar, EachBarCurrencyHasAnElementWithItsIconUnderMoney) {
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Element("money"), hud->GetMoney());
    EXPECT_EQ(Element("tiles"), nullptr) << "the tile count stays out of the bar";
    for (const char* id : {"wood", "food"}) {
        SCOPED_TRACE(id);
        UICurrencyController* element = Element(id);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetObject().GetName(), "Currency (" + std::string(id) + ")");
        EXPECT_EQ(element->Currency(), Currency(id).GetCurrencyData());
        EXPECT_TRUE(element->GetIcon()->GetSprite() == icons.Find(id));
    }
}

// Hidden elements take no room: the shown ones stack from just under money, in the economy's order.
TEST_F(CurrencyBar, AnElementShowsWhileItsCurrencyHoldsSomeAndTheShownOnesStackUnderMoney) {
    UICurrencyController& wood = *Element("wood");
    UICurrencyController& food = *Element("food");
    EXPECT_FALSE(Shown(wood));
    EXPECT_FALSE(Shown(food));
    EXPECT_TRUE(Shown(*hud->GetMoney())) << "money shows at 0";
    // Taken once as the fixed reference for the positions below.
    const engine::ui::Rect money = ScreenRect(hud->GetMoney()->GetObject());

    Currency("food").AddAmount(3.0f);
    Step();
    EXPECT_FALSE(Shown(wood));
    ASSERT_TRUE(Shown(food));
    EXPECT_EQ(food.GetLabel()->GetText(), "3");
    // Screen y grows upwards here: YMax() is the top edge of food and money.y the bottom edge of
    // money, with a gap of 8 between them.
    EXPECT_FLOAT_EQ(ScreenRect(food.GetObject()).YMax(), money.y - 8.0f) << "first under money";
    EXPECT_FLOAT_EQ(ScreenRect(food.GetObject()).x, money.x);

    Currency("wood").AddAmount(1500.0f);
    Step();
    ASSERT_TRUE(Shown(wood));
    EXPECT_EQ(wood.GetLabel()->GetText(), "1500");
    EXPECT_FLOAT_EQ(ScreenRect(wood.GetObject()).YMax(), money.y - 8.0f);
    // Wood precedes food in the economy, so it takes the first place although it was gained later,
    // and food moves below it with a gap of 6.
    EXPECT_FLOAT_EQ(ScreenRect(food.GetObject()).YMax(), ScreenRect(wood.GetObject()).y - 6.0f);

    // Removes all of it, which brings wood to 0 and hides its element.
    ASSERT_TRUE(Currency("wood").TryRemoveAmount(1500.0f));
    Step();
    EXPECT_FALSE(Shown(wood));
    EXPECT_FLOAT_EQ(ScreenRect(food.GetObject()).YMax(), money.y - 8.0f) << "food moves back up";
}

TEST_F(CurrencyBar, AGainOfWoodFliesAWoodIconFromTheWorldToTheWoodElement) {
    // The flight starts at a point in the world, and a camera is needed to turn that into a place
    // on the screen.
    engine::SceneObject& camera = engine.GetWorld().CreateObject("Camera");
    camera.AddComponent<engine::render::Camera>();
    camera.GetTransform().SetPosition({0.0f, 20.0f, -20.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    engine::SceneObject& grove = engine.GetWorld().CreateObject("Grove");
    // Food holds the first place under money before the gain. Wood then appears and pushes it
    // down, so the icon has to aim at where the wood element ends up.
    Currency("food").AddAmount(2.0f);
    Seconds(0.2f);

    CurrencyController& wood = Currency("wood");
    wood.AddAmount(1.0f);
    hud->AnimateParticleGain(wood, 1.0f, grove);
    // The icon has just been added to the canvas, so it is the last child.
    engine::SceneObject* icon =
        hud->GetObject().GetComponentInParent<engine::ui::Canvas>()->GetObject().GetChildren().back();
    ASSERT_EQ(icon->GetName(), "Currency Icon");
    // The raw pointer would dangle once the icon is destroyed; the handle can still be asked
    // whether it is alive.
    const engine::Handle<engine::SceneObject> flying(icon);
    EXPECT_TRUE(icon->GetComponent<engine::ui::Image>()->GetSprite() == icons.Find("wood"));

    // Close to the end of the flight but before it: the icon must still exist here, and be gone
    // about 0.1 seconds later.
    Seconds(0.62f);
    ASSERT_TRUE(flying.IsAlive());
    const engine::Vector2 at = ScreenRect(*icon).Center();
    const engine::ui::Rect element = ScreenRect(Element("wood")->GetObject());
    EXPECT_TRUE(element.Contains(at)) << "the icon ends on the wood element, now first under money";
    Seconds(0.1f);
    EXPECT_FALSE(flying.IsAlive()) << "gone when the flight ends";
}

}  // namespace
}  // namespace crownfield
