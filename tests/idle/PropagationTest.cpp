/*
 * Follows a single write through everything that depends on it and checks order, count and end of
 * the ripple. Currency tests watch the data asset, the controller's event and the save mark;
 * product tests watch a small tree of prices; the last one builds a loop of two upgrades. Each
 * ripple runs synchronously inside the write, so results are checked right after it with no frame
 * stepped. Listeners that record the order write into a shared journal or counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScene.h"
#include "engine/platform/LogCapture.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;
using Journal = std::vector<std::string>;

class Propagation : public ::testing::Test {
protected:
    // The starting amount must be set before Start to become the balance of 10. The save mark is
    // cleared afterwards, so that a mark seen in a test comes from that test's own write.
    void SetUp() override {
        scene.money->SetStartingAmount(10.0f);
        scene.Start();
        scene.moneyEntity->SetDirty(false);
    }

    EconomyScene scene;
};

// What a change of money does, in order: the data asset's mirror, the currency's own event, the save mark.
TEST_F(Propagation, AChangeMirrorsTheAssetThenRaisesItsEventThenMarksTheSave) {
    Journal journal;
    // Notes the state of the save mark at the moment of the call, which shows that both events
    // come before the mark. A listener therefore cannot rely on the entity being marked already.
    auto note = [&](const std::string& who) {
        journal.push_back(who + (scene.moneyEntity->IsDirty() ? " (marked)" : " (unmarked)"));
    };
    scene.moneyData->onInvalidate.AddListener([&] {
        EXPECT_FLOAT_EQ(scene.moneyData->Amount(), 25.0f);
        note("asset");
    });
    scene.money->onInvalidate.AddListener([&] { note("currency"); });

    scene.money->SetAmount(25.0f);
    note("after");

    EXPECT_EQ(journal, (Journal{"asset (unmarked)", "currency (unmarked)", "after (marked)"}));
    EXPECT_TRUE(scene.save->IsDirty());
}

// The amount written equals the starting 10, so neither event is raised and no save is requested.
TEST_F(Propagation, AnUnchangedWriteDoesNothing) {
    int assetEvents = 0;
    int currencyEvents = 0;
    scene.moneyData->onInvalidate.AddListener([&] { ++assetEvents; });
    scene.money->onInvalidate.AddListener([&] { ++currencyEvents; });

    scene.money->SetAmount(10.0f);

    EXPECT_EQ(assetEvents, 0);
    EXPECT_EQ(currencyEvents, 0);
    EXPECT_FALSE(scene.moneyEntity->IsDirty());
}

// Recomputing without a change still raises the currency's event, but the asset tells its listeners only
// about real changes.
TEST_F(Propagation, TheAssetAnnouncesOnlyRealChanges) {
    int assetEvents = 0;
    int currencyEvents = 0;
    scene.moneyData->onInvalidate.AddListener([&] { ++assetEvents; });
    scene.money->onInvalidate.AddListener([&] { ++currencyEvents; });

    scene.money->Validate();
    EXPECT_EQ(assetEvents, 0);
    EXPECT_EQ(currencyEvents, 1);

    // A real change, 10 to 11, reaches both: the asset has its first event and the currency its
    // second, after the one from Validate.
    scene.money->AddAmount(1.0f);
    EXPECT_EQ(assetEvents, 1);
    EXPECT_EQ(currencyEvents, 2);
    EXPECT_FALSE(scene.moneyData->IsDirty());
}

// base -> {first, second}, first -> grandchild: a change ripples depth first in listener order.
TEST(PropagationOrder, RipplesDepthFirstInListenerOrderBeforeTheWriteReturns) {
    EconomyScene scene;
    Journal journal;
    auto product = [&](const std::string& name, ProductController* base) -> ProductController& {
        auto& p = scene.Add<ProductController>(name);
        p.SetId(name);
        p.SetBasePrice(1.0f);
        p.SetBaseProduct(base);
        p.SetBaseProductPriceMethod(BaseProductMethod::CurrentPrice);
        p.SetBaseProductIncrease(1.0f);
        // Captures the component itself, which lives in the scene, so the reference stays good
        // after this helper returns.
        p.onInvalidate.AddListener([&journal, &p] { journal.push_back(p.Id()); });
        return p;
    };
    ProductController& base = product("base", nullptr);
    ProductController& first = product("first", &base);
    ProductController& second = product("second", &base);
    ProductController& grandchild = product("grandchild", &first);
    scene.Start();
    journal.clear();

    // The first product finishes its whole branch before the second hears anything. Each level
    // adds 1 to the price above it: 10, then 11 for both children, then 12 for the grandchild.
    base.SetBasePrice(10.0f);

    EXPECT_EQ(journal, (Journal{"base", "first", "grandchild", "second"}));
    EXPECT_FLOAT_EQ(first.CurrentPrice(), 11.0f);
    EXPECT_FLOAT_EQ(second.CurrentPrice(), 11.0f);
    EXPECT_FLOAT_EQ(grandchild.CurrentPrice(), 12.0f);
}

// The id is searched together with its quotes, so a short id such as a does not match the letter
// inside other words of the message.
size_t CycleReports(const engine::LogCapture& log, const std::string& id) {
    size_t count = 0;
    for (const auto& line : log.Lines()) {
        if (line.message.find("dependency cycle") != std::string::npos &&
            line.message.find("'" + id + "'") != std::string::npos)
            ++count;
    }
    return count;
}

// Two upgrades based on each other would recurse until the stack overflows.
TEST(PropagationCycle, IsDetectedLoggedOnceAndStopsTheRipple) {
    // Created before the scene so that it also catches what Start logs.
    engine::LogCapture log;
    EconomyScene scene;
    auto& a = scene.Add<UpgradeController>("a");
    a.SetId("a");
    auto& b = scene.Add<UpgradeController>("b");
    b.SetId("b");
    a.SetBaseUpgrade(&b);
    b.SetBaseUpgrade(&a);
    a.SetInheritLevel(true);
    scene.Start();
    const size_t reportsAtStart = CycleReports(log, "a");

    // Attached after Start, so the count holds just the two writes below: each goes from a to b
    // and ends when it returns to a.
    int raisesOfB = 0;
    b.onInvalidate.AddListener([&] { ++raisesOfB; });
    a.SetLevel(3);
    a.SetLevel(4);

    EXPECT_EQ(reportsAtStart, 1u) << "the start already runs into the cycle";
    EXPECT_EQ(CycleReports(log, "a"), 1u) << "the cycle is reported once";
    EXPECT_EQ(raisesOfB, 2) << "each write reaches b once, and stops when it comes back to a";
    EXPECT_EQ(a.CurrentLevel(), 4);
}

}  // namespace
}  // namespace IdleFramework
