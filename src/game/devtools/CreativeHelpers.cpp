/*
 * Prepares the scene for a recording once the component awakes, then waits for a key press to
 * finish the collected constructions together.
 */
#include "game/devtools/CreativeHelpers.h"

#include "construction/BuildController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "tiles/TileController.h"

namespace crownfield {

void CreativeHelpers::Awake() {
    if (!GameSettings::Instance()->CheatsEnabled()) {
        GetWorld().Destroy(*this);
        return;
    }
    for (TileController* tile : GetWorld().FindObjectsOfType<TileController>())
        tile->SetUnlocked(true);
    // The zones are collected just once, here, so a building added after Awake contributes none.
    for (const engine::Handle<engine::SceneObject>& building : buildings_)
        if (engine::SceneObject* object = building.Get())
            for (BuildController* zone : object->GetComponentsInChildren<BuildController>())
                builds_.emplace_back(zone);
}

void CreativeHelpers::Update() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input != nullptr && input->KeyPressed(engine::Key::B))
        Build();
}

void CreativeHelpers::Build() {
    if (isBuilding_)
        return;
    // Set before the loop and not cleared afterwards, so a call arriving while the zones complete
    // returns at once, as do all later ones.
    isBuilding_ = true;
    for (const engine::Handle<BuildController>& zone : builds_)
        if (BuildController* build = zone.Get())
            build->BuildComplete(true);
}

}  // namespace crownfield
