#include <gtest/gtest.h>

#include <vector>

#include "StorageScene.h"
#include "resources/logistics/CartPrefab.h"
#include "resources/logistics/HouseController.h"
#include "resources/logistics/ResourceTransportController.h"
#include "resources/logistics/TransportCartController.h"

namespace crownfield {
namespace {

using engine::testing::ScopedDataFolder;
using testing::LogisticsScene;
using State = ResourceTransportController::State;

// A kingdom's round in the logistics world: two wood storages in the south, a cart at the first one's
// store point and the delivery point in the north. The route's style tells whether the kingdom is
// captured.
class Route : public ::testing::Test {
protected:
    void SetUp() override {
        storages = {&Storage("West", {-15.0f, 0.0f, -15.0f}), &Storage("East", {15.0f, 0.0f, -15.0f})};
        engine::SceneObject& delivery = world.scene.Object("Delivery");
        delivery.GetTransform().SetPosition(kDelivery);
        world.scene.game->SetMainResourceDeliveryPosition(&delivery);
        engine::SceneObject& object = world.scene.Object("Route");
        style = &object.AddComponent<StyleController>();
        std::vector<engine::render::MeshRenderer*> styled;
        cart = &CartPrefab{}.Build(world.context, object, styled);
        cart->GetTransform().SetPosition(storages[0]->StorePosition());
        route = &object.AddComponent<ResourceTransportController>();
        route->SetCart(cart);
    }

    StorageController& Storage(const std::string& name, engine::Vector3 position) {
        engine::SceneObject& object = world.scene.Object(name);
        object.GetTransform().SetPosition(position);
        auto& storage = object.AddComponent<StorageController>();
        storage.amount = {world.woodData, 0.0f};
        return storage;
    }
    void AddStorages() {
        for (StorageController* storage : storages)
            route->AddStorage(*storage);
    }
    engine::Vector3 CartPosition() const { return cart->GetTransform().GetPosition(); }

    static constexpr engine::Vector3 kDelivery{0.0f, 0.0f, 20.0f};
    ScopedDataFolder data;
    LogisticsScene world{data};
    std::vector<StorageController*> storages;
    StyleController* style = nullptr;
    TransportCartController* cart = nullptr;
    ResourceTransportController* route = nullptr;
};

// Beside the first storage the cart moves on at once to the second, then to the delivery point; on
// arriving there both storages are credited in one frame, with what was put in them on the way.
TEST_F(Route, CallsAtBothStoragesThenDeliversEverythingInOneFrame) {
    AddStorages();
    style->SetCaptured(true);
    storages[1]->AddAvailableAmount(world.woodData, 5.0f);
    world.Start();
    world.Step();
    EXPECT_EQ(route->StorageIndex(), 1) << "the first storage is already reached";
    EXPECT_EQ(route->CurrentState(), State::Pickup);
    ASSERT_TRUE(world.StepUntil([&] { return route->CurrentState() == State::Deliver; }, 20.0f));
    EXPECT_LT(engine::Vector3::Distance(CartPosition(), storages[1]->StorePosition()),
              ResourceTransportController::PICKUP_DISTANCE);
    EXPECT_FLOAT_EQ(storages[1]->StoredAmount(), 5.0f) << "the cart carries nothing itself";
    storages[0]->AddAvailableAmount(world.woodData, 10.0f);
    ASSERT_TRUE(world.StepUntil([&] { return world.wood->Amount() > 0.0f; }, 20.0f));
    EXPECT_FLOAT_EQ(world.wood->Amount(), 15.0f);
    EXPECT_FLOAT_EQ(storages[0]->StoredAmount(), 0.0f);
    EXPECT_FLOAT_EQ(storages[1]->StoredAmount(), 0.0f);
    EXPECT_LT(engine::Vector3::Distance(CartPosition(), kDelivery),
              ResourceTransportController::DELIVER_DISTANCE);
    EXPECT_EQ(route->CurrentState(), State::Pickup);
    EXPECT_EQ(route->StorageIndex(), 0);
}

// The driver's animation gets the driving speed over 5: a cart at 5 units a second shows a "Speed" of 1.
TEST_F(Route, ACartAtFiveUnitsASecondShowsASpeedOfOne) {
    AddStorages();
    style->SetCaptured(true);
    world.Start();
    ASSERT_TRUE(world.StepUntil([&] { return cart->Agent()->Velocity().Magnitude() > 4.99f; }, 10.0f));
    world.Step();
    const float speed = cart->Agent()->Velocity().Magnitude();
    EXPECT_NEAR(cart->StickmanAnimator()->GetFloat(TransportCartController::SPEED_PARAMETER), speed / 5.0f,
                1e-3f);
    EXPECT_NEAR(cart->StickmanAnimator()->GetFloat(TransportCartController::SPEED_PARAMETER), 1.0f, 0.01f);
    EXPECT_NEAR(cart->StickmanAnimator()->GetFloat(TransportCartController::WALKING_SPEED_PARAMETER),
                speed / 5.0f, 1e-3f);
}

// Before the capture the cart stands still, and so does a route without storages (which has nowhere to
// go) once captured.
TEST_F(Route, TheCartStandsStillUntilTheCaptureAndOnARouteWithoutStorages) {
    struct Case {
        const char* name;
        bool captured;
        bool storages;
    };
    for (const Case c : {Case{"not captured", false, true}, Case{"no storages", true, false}}) {
        SCOPED_TRACE(c.name);
        ScopedDataFolder folder;
        LogisticsScene field(folder);
        engine::SceneObject& object = field.scene.Object("Route");
        auto& looks = object.AddComponent<StyleController>();
        std::vector<engine::render::MeshRenderer*> styled;
        TransportCartController& wagon = CartPrefab{}.Build(field.context, object, styled);
        auto& round = object.AddComponent<ResourceTransportController>();
        round.SetCart(&wagon);
        engine::SceneObject& far = field.scene.Object("Far Storage");
        far.GetTransform().SetPosition({15.0f, 0.0f, 15.0f});
        auto& storage = far.AddComponent<StorageController>();
        if (c.storages)
            round.AddStorage(storage);
        looks.SetCaptured(c.captured);
        field.Start();
        const engine::Vector3 start = wagon.GetTransform().GetPosition();
        field.StepSeconds(3.0f);
        EXPECT_LT(engine::Vector3::Distance(wagon.GetTransform().GetPosition(), start), 0.01f);
        EXPECT_EQ(round.CurrentState(), State::Pickup);
    }
}

// Houses count while they stand. A house on land that opens once the record is loaded (as a tile opened
// in an earlier game does) appears after the load: it counts once, not once more at every start.
TEST(HouseCount, TheCountIsTheHousesStandingWhateverTheRestarts) {
    ScopedDataFolder data;
    for (int sitting = 0; sitting < 3; ++sitting) {
        SCOPED_TRACE("sitting " + std::to_string(sitting));
        LogisticsScene world(data);
        IdleFramework::CurrencyController& houses = world.AddCurrency("houses");
        engine::SceneObject* closed = nullptr;
        for (const char* name : {"Open Land", "Closed Land"}) {
            engine::SceneObject& land = world.scene.Object(name);
            world.scene.Object("House", &land)
                .AddComponent<HouseController>()
                .SetCurrency(houses.GetCurrencyData());
            closed = &land;
        }
        closed->SetActive(false);
        world.Start();
        EXPECT_FLOAT_EQ(houses.Amount(), 1.0f);
        closed->SetActive(true);
        world.Step();
        EXPECT_FLOAT_EQ(houses.Amount(), 2.0f);
        world.StepSeconds(2.5f);
    }
}

}  // namespace
}  // namespace crownfield
