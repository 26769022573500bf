#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace IdleFramework {

// One listener that a component keeps on another component's event, so that it can move it to another
// source or drop it later. A copy (a component copied from a template) starts unsubscribed: the copy
// subscribes for itself when it is created. A move hands the listener over.
template <class... Args>
class EventSubscription {
public:
    using Callback = typename engine::Event<Args...>::Callback;

    EventSubscription() = default;
    EventSubscription(const EventSubscription& /*other*/) {}
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept
        : event_(std::exchange(other.event_, nullptr)),
          eventOwner_(std::move(other.eventOwner_)),
          id_(other.id_) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            event_ = std::exchange(other.event_, nullptr);
            eventOwner_ = std::move(other.eventOwner_);
            id_ = other.id_;
        }
        return *this;
    }
    ~EventSubscription() = default;

    // Listens to `event`, which lives while `eventOwner` lives; the listener goes with `listener`.
    void Subscribe(engine::Event<Args...>& event, engine::Lifetime eventOwner, engine::Lifetime listener,
                   Callback callback) {
        Unsubscribe();
        event_ = &event;
        eventOwner_ = std::move(eventOwner);
        id_ = event.AddListener(listener, std::move(callback));
    }

    void Unsubscribe() {
        if (IsSubscribed())
            event_->RemoveListener(id_);
        event_ = nullptr;
        eventOwner_ = {};
    }

    bool IsSubscribed() const { return event_ != nullptr && eventOwner_.IsAlive(); }

private:
    engine::Event<Args...>* event_ = nullptr;
    engine::Lifetime eventOwner_;
    engine::ListenerId id_ = 0;
};

}  // namespace IdleFramework
