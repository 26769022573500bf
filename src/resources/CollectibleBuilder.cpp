/*
 * Builds a coin in two stages. Read takes the values from the level entry and returns a step that
 * holds copies of them; running that step creates the object with its parts, trigger, body and
 * controller. The amount comes last, through a link to the economy entry, because the currency has
 * to be looked up in the built economy.
 */
#include "resources/CollectibleBuilder.h"

#include <string>

#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereVolume.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshLibrary.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "resources/CollectibleController.h"

namespace crownfield {

namespace {

constexpr engine::Color kGold{0.98f, 0.78f, 0.18f, 1.0f};
constexpr float kCoinRadius = 1.3f;
constexpr float kCoinThickness = 0.4f;
// Larger than the coin's radius of 1.3, so a collector touches the piece 0.7 before reaching its
// edge.
constexpr float kPickUpRadius = 2.0f;

void GiveCurrency(CollectibleController& collectible, const engine::SceneObject& economy,
                  const std::string& currencyId, float amount) {
    IdleFramework::CurrencyController* currency =
        IdleFramework::EconomyBuilder::FindCurrency(economy, currencyId);
    // An unknown id is reported but does not stop the build: the coin stays in the level with its
    // amount unset.
    if (currency == nullptr) {
        engine::Log::Warning("[CollectibleBuilder] no currency '" + currencyId +
                             "' in the economy; the coin credits nothing");
        return;
    }
    collectible.amount = {currency->GetCurrencyData(), amount};
}

}  // namespace

BuildStep CollectibleBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    // The economy has no default and must be named, unlike the currency, amount and colour below.
    const LevelReference economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    const std::string currency = entry.OptionalString("currency", "money");
    const float amount = ReadPositive(entry, "amount", 10.0f);
    const engine::Color color = entry.OptionalColor("color", kGold);

    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    // Two coins, the upper one a little askew, read better than one from the tilted camera.
    const PrimitivePart lower{
        "Coin", meshes.Cylinder(kCoinRadius, kCoinThickness, 10), color, {0.0f, kCoinThickness * 0.5f, 0.0f}};
    // The centre heights are 0.2 for the lower coin and 0.6 for the upper, one thickness of 0.4
    // apart, so the upper rests on the lower. Both share one mesh.
    const PrimitivePart upper{
        "Coin", lower.mesh, color, {0.3f, kCoinThickness * 1.5f, 0.2f}, {0.9f, 1.0f, 0.9f}};
    // Captured by value, since the locals of Read are gone by the time the step runs.
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& coin = context.CreateObject("Collectible");
        coin.SetTag(CollectibleController::TAG);
        placement.ApplyTo(coin.GetTransform());
        lower.AddTo(coin, context);
        upper.AddTo(coin, context);
        // Added before the controller, whose Awake looks up the object's trigger volume in order
        // to lock it.
        coin.AddComponent<engine::physics::SphereVolume>().SetRadius(kPickUpRadius);
        // The ground is taken from the placed height, so this must follow ApplyTo: a coin placed
        // at a height of 3 has its ground at 3.
        coin.AddComponent<engine::physics::Body>().SetGroundHeight(coin.GetTransform().GetPosition().y);
        auto& collectible = coin.AddComponent<CollectibleController>();
        const engine::Handle<CollectibleController> handle(&collectible);
        // The link holds a handle and not a reference, so a coin that is gone when the economy is
        // linked is skipped.
        context.Link(economy, [handle, currency, amount](engine::SceneObject& root) {
            if (CollectibleController* target = handle.Get())
                GiveCurrency(*target, root, currency, amount);
        });
        return &coin;
    };
}

}  // namespace crownfield
