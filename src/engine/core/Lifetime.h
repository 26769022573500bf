#pragma once

#include <memory>

namespace engine {

// Tells whether a scene object or component still lives. The owner ends it when it is destroyed;
// every copy handed out (to routines, tweens, event listeners, handles) sees the end at once.
class Lifetime {
public:
    Lifetime() = default;  // an empty lifetime is never alive

    bool IsAlive() const { return state_ && state_->alive; }
    bool IsEmpty() const { return state_ == nullptr; }
    bool operator==(const Lifetime& other) const { return state_ == other.state_; }
    // Identity of the owner, usable as a map key.
    const void* Key() const { return state_.get(); }

private:
    struct State {
        bool alive = true;
    };
    explicit Lifetime(std::shared_ptr<const State> state) : state_(std::move(state)) {}
    std::shared_ptr<const State> state_;

    friend class LifetimeOwner;
};

// Held by the thing whose life is tracked.
class LifetimeOwner {
public:
    LifetimeOwner() : state_(std::make_shared<Lifetime::State>()) {}
    LifetimeOwner(const LifetimeOwner&) : LifetimeOwner() {}  // a copy is a new life
    LifetimeOwner& operator=(const LifetimeOwner&) { return *this; }

    Lifetime Get() const { return Lifetime(state_); }
    void End() { state_->alive = false; }
    bool IsAlive() const { return state_->alive; }

private:
    std::shared_ptr<Lifetime::State> state_;
};

}  // namespace engine
