#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/DefaultEconomy.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/FrameStepping.h"
#include "tiles/TileController.h"
#include "tiles/TileUnlockInteractionTrigger.h"

namespace crownfield::testing {

// One run of a small map built in code: the default economy with its save manager (the record is a file
// of `data`, so a second scene on the same folder is the game after a restart) and the tile count
// currency "tiles". What the test adds under Root() is created at once by Start(), which runs the first
// frame (the load happens in it).
class TileScene {
public:
    static constexpr const char* TILES_ID = "tiles";

    explicit TileScene(engine::testing::ScopedDataFolder& data) {
        data.Serve(World());
        root_ = &World().CreateObject("Scene");
        root_->SetActive(false);
        save = &Object("SaveManager").AddComponent<SaveImplementation>();
        save->SetSaveLocation(SaveLocation::PersistentFile);
        IdleFramework::DefaultEconomySettings settings;
        settings.saveManager = save;
        economy = IdleFramework::BuildDefaultEconomy(World(), settings);
        tilesData = std::make_shared<IdleFramework::CurrencyData>(TILES_ID, "Tiles", "tile");
        engine::SceneObject& count = Object("Tile Count");
        count.AddComponent<SavedEntityImplementation>().SetId("currency:tiles");
        tiles = &count.AddComponent<IdleFramework::CurrencyController>();
        tiles->SetId(TILES_ID);
        tiles->SetPrefix(TILES_ID);
        tiles->SetCurrencyData(tilesData);
        economy.manager->AddCurrency(*tiles);
    }

    engine::World& World() { return engine_.GetWorld(); }
    engine::Engine& Engine() { return engine_; }
    engine::SceneObject& Root() { return *root_; }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return World().CreateObject(name, parent != nullptr ? parent : root_);
    }

    // A tile saved as "tile:<id>", with an empty "Locked" look and a "Content" look.
    TileController& AddTile(const std::string& id, engine::Vector3 position, bool unlocked) {
        engine::SceneObject& object = Object("Tile " + id);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SavedEntityImplementation>().SetId("tile:" + id);
        auto& tile = object.AddComponent<TileController>();
        tile.SetId(id);
        tile.SetLockedState(&Object("Locked", &object));
        tile.SetUnlockedState(&Object("Content", &object));
        tile.SetStartState(unlocked);
        tile.UpdateState(true);
        return tile;
    }

    // An unlock zone on `tile`, priced in money, with its price display: "Offer" (the cost container)
    // holding the "Price" label and the "Coin" and "Tile" icons.
    TileUnlockInteractionTrigger& AddZone(TileController& tile, float price, float tilesRequired = 0.0f) {
        engine::SceneObject& object = Object("Unlock Zone", &tile.GetObject());
        auto& zone = object.AddComponent<TileUnlockInteractionTrigger>();
        zone.unlockCost = {economy.moneyData, price};
        zone.tileCurrency = tilesData;
        zone.tilesRequiredToUnlock = tilesRequired;
        zone.SetTileContainer(tile.UnlockedState());
        engine::SceneObject& offer = Object("Offer", &object);
        zone.SetCostContainer(&offer);
        zone.SetCostLabel(&Object("Price", &offer).AddComponent<engine::ui::Text>());
        zone.SetCoinIcon(&Object("Coin", &offer));
        zone.SetTileIcon(&Object("Tile", &offer));
        return zone;
    }

    GameManager& AddGameManager() { return Object("Game Manager").AddComponent<GameManager>(); }

    // Makes `b` the neighbour of `a` on `side`, and `a` that of `b` on the opposite side.
    static void Link(TileController& a, Direction side, TileController& b) {
        a.SetNeighbor(side, &b);
        b.SetNeighbor(Opposite(side), &a);
    }

    void Start() {
        root_->SetActive(true);
        Step();
    }
    void Step(int frames = 1) { support::StepFrames(engine_, frames); }
    void StepSeconds(float seconds) { support::StepSeconds(engine_, seconds); }

    SaveImplementation* save = nullptr;
    IdleFramework::DefaultEconomy economy;
    std::shared_ptr<IdleFramework::CurrencyData> tilesData;
    IdleFramework::CurrencyController* tiles = nullptr;

private:
    engine::Engine engine_;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace crownfield::testing
