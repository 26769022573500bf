/*
 * Each frame Update lets the route advance only when there is a cart, a captured kingdom, at least
 * one storage and no path still pending, then runs the step for the current state. A step either
 * sends the cart towards its target or, once it is near enough, moves the shared state and index
 * on. The next leg's destination is therefore first set on a later frame.
 */
#include "resources/logistics/ResourceTransportController.h"

#include "engine/core/SingleInstance.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameManager.h"

namespace crownfield {

void ResourceTransportController::Awake() {
    style_ = GetObject().GetComponent<StyleController>();
    if (const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld()))
        deliverPosition_ = game->MainResourceDeliveryPosition();
}

bool ResourceTransportController::Captured() const {
    const StyleController* style = style_.Get();
    return style != nullptr && style->Captured();
}

void ResourceTransportController::Update() {
    TransportCartController* cart = cart_.Get();
    if (cart == nullptr || !Captured() || storages_.empty())
        return;
    if (const auto* agent = cart->Agent(); agent != nullptr && agent->PathPending())
        return;
    if (currentState_ == State::Pickup)
        Pickup(*cart);
    else
        Deliver(*cart);
}

// A storage that is gone counts as visited.
void ResourceTransportController::Pickup(TransportCartController& cart) {
    // The index is in range here: Update turns an empty list away, the list only grows, and
    // Deliver sets the index back to 0 before Pickup runs again.
    if (const StorageController* storage = storages_[static_cast<size_t>(storageIndex_)].Get()) {
        const engine::Vector3 stop = storage->StorePosition();
        if (engine::Vector3::Distance(cart.GetTransform().GetPosition(), stop) >= PICKUP_DISTANCE) {
            cart.SetDestination(stop);
            return;
        }
    }
    ++storageIndex_;
    if (storageIndex_ >= static_cast<int>(storages_.size()))
        currentState_ = State::Deliver;
}

void ResourceTransportController::Deliver(TransportCartController& cart) {
    if (engine::Vector3::Distance(cart.GetTransform().GetPosition(), deliverPosition_) >= DELIVER_DISTANCE) {
        cart.SetDestination(deliverPosition_);
        return;
    }
    for (const auto& storage : storages_)
        if (StorageController* stocked = storage.Get())
            stocked->TransferAvailableAmount();
    currentState_ = State::Pickup;
    storageIndex_ = 0;
}

}  // namespace crownfield
