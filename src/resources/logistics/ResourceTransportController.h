#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "military/StyleController.h"
#include "resources/logistics/StorageController.h"
#include "resources/logistics/TransportCartController.h"

namespace crownfield {

// The route of a captured kingdom's cart: it calls at the kingdom's storages in order (Pickup), then
// drives to the game manager's delivery point (Deliver), and on arriving there empties every storage of
// the route into the player's currencies at once: what they hold at that moment, stock deposited while
// the cart was on its way included. The cart carries nothing itself. Then it starts over at the first
// storage.
//
// Before the kingdom is captured (the style on the route's object says so) the cart stands still, and
// while its agent is still looking for a path the route waits. A route without storages stands still
// too. The destination of a leg is asked for every frame (the cart keeps a path that already ends
// there). Nothing is saved: after a load the route starts again at the first storage.
class ResourceTransportController : public engine::Component {
public:
    enum class State : int32_t { Pickup = 0, Deliver = 1 };

    // A storage counts as reached nearer than this to its store point; the delivery point nearer than
    // DELIVER_DISTANCE.
    static constexpr float PICKUP_DISTANCE = 3.0f;
    static constexpr float DELIVER_DISTANCE = 10.0f;

    const std::vector<engine::Handle<StorageController>>& Storages() const { return storages_; }
    void AddStorage(StorageController& storage) { storages_.emplace_back(&storage); }
    TransportCartController* Cart() const { return cart_.Get(); }
    void SetCart(TransportCartController* cart) { cart_ = cart; }

    State CurrentState() const { return currentState_; }
    int StorageIndex() const { return storageIndex_; }
    const engine::Vector3& DeliverPosition() const { return deliverPosition_; }
    // Whether the route's kingdom is the player's.
    bool Captured() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Pickup(TransportCartController& cart);
    void Deliver(TransportCartController& cart);

    std::vector<engine::Handle<StorageController>> storages_;
    engine::Handle<TransportCartController> cart_;
    engine::Handle<StyleController> style_;
    engine::Vector3 deliverPosition_;
    State currentState_ = State::Pickup;
    int storageIndex_ = 0;
};

}  // namespace crownfield
