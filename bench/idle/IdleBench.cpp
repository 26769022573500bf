/*
 * Times the cost of one write at the head of a 1,000-link chain of upgrades or products, and of
 * turning a float amount into its short text. Each chain class builds its own engine and world in
 * its constructor, activates the finished tree and runs one frame, so none of that falls inside a
 * timed loop. The loops then write to the first link and read the price of the last. The
 * formatting benchmark needs no engine and cycles through amounts prepared beforehand.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"

namespace {

using namespace IdleFramework;

constexpr int kChainLength = 1000;

// An idle manager and a chain of upgrades, each inheriting the level of the one before it, on one saved
// object: a write to the first level ripples through all of them, each marking the save on its way.
class UpgradeChain {
public:
    UpgradeChain() {
        engine::World& world = engine_.GetWorld();
        engine::SceneObject& root = world.CreateObject("Economy");
        // The root stays inactive until every link has its settings and its base, then the whole
        // tree is switched on at once.
        root.SetActive(false);
        root.AddComponent<crownfield::SavedEntityImplementation>().SetId("chain");
        root.AddComponent<IdleManager>();
        root.AddComponent<crownfield::SaveImplementation>();
        UpgradeController* previous = nullptr;
        for (int i = 0; i < kChainLength; ++i) {
            auto& upgrade = world.CreateObject("Upgrade", &root).AddComponent<UpgradeController>();
            upgrade.SetPrefix("upgrade" + std::to_string(i));
            upgrade.SetBasePrice(10.0f);
            upgrade.SetIncreaseMethod(IncreaseMethod::Percent);
            upgrade.SetPriceIncrease(0.15f);
            // Null for the first upgrade, which therefore heads the chain; each later one gets the
            // upgrade made in the pass before.
            upgrade.SetBaseUpgrade(previous);
            upgrade.SetInheritLevel(true);
            if (previous == nullptr)
                first_ = &upgrade;
            previous = &upgrade;
        }
        last_ = previous;
        root.SetActive(true);
        engine_.Step(1.0f / 60.0f);
    }

    UpgradeController& First() { return *first_; }
    UpgradeController& Last() { return *last_; }

private:
    // Declared before the pointers below, which do not own their targets: the upgrades belong to
    // this engine's world and are gone once it is.
    engine::Engine engine_;
    UpgradeController* first_ = nullptr;
    UpgradeController* last_ = nullptr;
};

void BM_WriteRipplesThroughUpgradeChain(benchmark::State& state) {
    UpgradeChain chain;
    int level = 0;
    for (auto _ : state) {
        // The level runs 1, 2, ... 49, 0, 1 and so on: it stays bounded however long the run is,
        // and two writes in a row never carry the same value.
        chain.First().SetLevel(++level % 50);
        benchmark::DoNotOptimize(chain.Last().CurrentPrice());
    }
    // Counts links, not writes: 10 iterations report 10,000 items, so the rate reads as upgrades
    // per second.
    state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_WriteRipplesThroughUpgradeChain)->Unit(benchmark::kMicrosecond);

// Products priced from the one before (no save marking): the cost of the ripple alone.
class ProductChain {
public:
    ProductChain() {
        engine::World& world = engine_.GetWorld();
        engine::SceneObject& root = world.CreateObject("Economy");
        root.SetActive(false);
        root.AddComponent<IdleManager>();
        // Still null in the first pass, which marks the head of the chain and leaves it without a
        // base product.
        ProductController* previous = nullptr;
        for (int i = 0; i < kChainLength; ++i) {
            auto& product = world.CreateObject("Product", &root).AddComponent<ProductController>();
            product.SetBasePrice(1.0f);
            product.SetBaseProduct(previous);
            product.SetBaseProductPriceMethod(BaseProductMethod::CurrentPrice);
            product.SetBaseProductIncrease(1.0f);
            if (previous == nullptr)
                first_ = &product;
            previous = &product;
        }
        last_ = previous;
        root.SetActive(true);
        engine_.Step(1.0f / 60.0f);
    }

    ProductController& First() { return *first_; }
    ProductController& Last() { return *last_; }

private:
    engine::Engine engine_;
    ProductController* first_ = nullptr;
    ProductController* last_ = nullptr;
};

void BM_WriteRipplesThroughProductChain(benchmark::State& state) {
    ProductChain chain;
    float price = 1.0f;
    for (auto _ : state) {
        // A new price before each write, starting at 2, so the head does not receive the value it
        // already holds.
        price += 1.0f;
        chain.First().SetBasePrice(price);
        benchmark::DoNotOptimize(chain.Last().CurrentPrice());
    }
    state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_WriteRipplesThroughProductChain)->Unit(benchmark::kMicrosecond);

// Amounts across every range of the short form.
std::vector<float> SampleAmounts() {
    std::vector<float> amounts;
    float value = 0.37f;
    for (int i = 0; i < 256; ++i) {
        amounts.push_back(value);
        // Geometric growth spreads the samples evenly over the magnitudes, about 11 per power of
        // ten, from 0.37 up to roughly 3e22, well within a float.
        value *= 1.23f;
    }
    return amounts;
}

void BM_FormatCoins(benchmark::State& state) {
    const std::vector<float> amounts = SampleAmounts();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatCoins(amounts[next]));
        // Wraps from 255 back to 0, so a long run weighs the amounts almost equally.
        next = (next + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatCoins);

}  // namespace
