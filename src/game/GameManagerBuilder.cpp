/*
 * Reads the game manager's entry and returns a step that builds its object and connects it to
 * other entries. Plain values are copied into the step and set on the manager at once. The
 * economy, interface and hero are separate level entries, so they arrive through link callbacks
 * that receive the finished object of the entry referred to.
 */
#include "game/GameManagerBuilder.h"

#include <optional>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraRig.h"
#include "game/GameManager.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "ui/HeadsUpBuilder.h"

namespace crownfield {

BuildStep GameManagerBuilder::Read(LevelNode& entry) const {
    const LevelReference economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    const std::optional<LevelReference> interface =
        entry.OptionalReference("interface", HeadsUpBuilder::kIdSpace);
    const std::optional<LevelReference> hero = entry.OptionalReference("hero", kHeroIdSpace);
    const float startingMoney = entry.OptionalFloat("startingMoney", 100.0f);
    const float costMultiplier = ReadPositive(entry, "globalCostMultiplier", 1.0f);
    const float tilesMultiplier = ReadPositive(entry, "globalTilesMultiplier", 1.0f);
    // The key is tested first so that a missing point stays distinct from one placed at the
    // origin; once the key is present, its value is required to be a vector.
    const std::optional<engine::Vector3> deliveryPoint =
        entry.Has("deliveryPoint") ? std::optional(entry.RequireVector3("deliveryPoint")) : std::nullopt;
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("GameManager");
        // Added ahead of the manager, whose Awake looks for the source on this same object and
        // keeps what it finds.
        object.AddComponent<engine::render::ImpulseSource>();
        auto& manager = object.AddComponent<GameManager>();
        manager.globalCostMultiplier = costMultiplier;
        manager.globalTilesMultiplier = tilesMultiplier;
        if (deliveryPoint) {
            engine::SceneObject& point = context.CreateChild("Delivery Point", object);
            point.GetTransform().SetPosition(*deliveryPoint);
            manager.SetMainResourceDeliveryPosition(&point);
        }
        // The callbacks hold a handle, not a reference, and each checks it, because the manager
        // may be gone by the time a link is carried out.
        const engine::Handle<GameManager> handle(&manager);
        context.Link(economy, [handle, startingMoney](engine::SceneObject& root) {
            // The grant is recorded against the economy's main currency; without an idle manager
            // or a main currency, no starting amount is added.
            const auto* idle = IdleFramework::EconomyBuilder::ManagerOf(root);
            IdleFramework::CurrencyController* money = idle != nullptr ? idle->MainCurrency() : nullptr;
            if (handle && money != nullptr)
                handle->AddStartingCurrency({money->GetCurrencyData(), startingMoney});
        });
        if (interface) {
            context.Link(*interface, [handle](engine::SceneObject& hud) {
                if (handle)
                    handle->SetInterfaceManager(hud.GetComponent<IdleFramework::InterfaceManager>());
            });
        }
        if (hero) {
            context.Link(*hero, [handle](engine::SceneObject& heroObject) {
                if (handle)
                    handle->SetPlayerObject(&heroObject);
            });
        }
        return &object;
    };
}

}  // namespace crownfield
