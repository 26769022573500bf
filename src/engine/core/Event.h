#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CloneRegistry.h"
#include "engine/core/Lifetime.h"

namespace engine {

using ListenerId = uint64_t;

// An ordered list of listeners. The same callable may be added twice and then runs twice; removal takes
// out one copy. Raising walks a snapshot, so listeners may add or remove listeners while it runs.
// A listener added with an owner is dropped once the owner is destroyed.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : listeners_(other.listeners_), nextId_(other.nextId_) {
        RegisterOwnersForClone();
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            UnregisterOwnersForClone();
            listeners_ = other.listeners_;
            nextId_ = other.nextId_;
            RegisterOwnersForClone();
        }
        return *this;
    }
    ~Event() { UnregisterOwnersForClone(); }

    ListenerId AddListener(Callback callback) { return Add(Lifetime{}, false, std::move(callback)); }
    ListenerId AddListener(const Lifetime& owner, Callback callback) {
        return Add(owner, true, std::move(callback));
    }

    // Removes the listener added under `id`; unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l->id == id; });
        if (it == listeners_.end())
            return;
        (*it)->removed = true;
        listeners_.erase(it);
    }

    void RemoveAllListeners() {
        for (auto& listener : listeners_)
            listener->removed = true;
        listeners_.clear();
    }

    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const auto& l) { return !l->HasDeadOwner(); }));
    }

    // The snapshot keeps the listeners alive while they run, even when one removes itself or others, or
    // destroys the event; a short list is copied onto the stack, so raising it allocates nothing.
    void Invoke(Args... args) {
        DropDeadOwners();
        const size_t count = listeners_.size();
        if (count == 0)
            return;
        if (count <= kListenersOnStack) {
            std::array<std::shared_ptr<Listener>, kListenersOnStack> snapshot;
            std::copy(listeners_.begin(), listeners_.end(), snapshot.begin());
            RunSnapshot(snapshot.data(), count, args...);
        } else {
            std::vector<std::shared_ptr<Listener>> snapshot = listeners_;
            RunSnapshot(snapshot.data(), count, args...);
        }
    }

private:
    static constexpr size_t kListenersOnStack = 8;

    struct Listener {
        ListenerId id;
        bool owned;
        Lifetime owner;
        Callback callback;
        bool removed = false;
        bool HasDeadOwner() const { return owned && !owner.IsAlive(); }
    };

    static void RunSnapshot(const std::shared_ptr<Listener>* snapshot, size_t count, Args... args) {
        for (size_t i = 0; i < count; ++i) {
            const Listener& listener = *snapshot[i];
            if (listener.removed || listener.HasDeadOwner())
                continue;
            listener.callback(args...);
        }
    }

    ListenerId Add(const Lifetime& owner, bool owned, Callback callback) {
        ListenerId id = nextId_++;
        listeners_.push_back(std::make_shared<Listener>(Listener{id, owned, owner, std::move(callback)}));
        return id;
    }

    void DropDeadOwners() {
        std::erase_if(listeners_, [](const auto& l) { return l->HasDeadOwner(); });
    }

    // A copied event gets its own listener entries, so the copy's owners can be moved to a template copy.
    void RegisterOwnersForClone() {
        for (auto& listener : listeners_) {
            listener = std::make_shared<Listener>(*listener);
            if (CloneRegistry::Active() && listener->owned)
                CloneRegistry::Active()->RegisterLifetime(&listener->owner);
        }
    }
    void UnregisterOwnersForClone() {
        if (!CloneRegistry::Active())
            return;
        for (auto& listener : listeners_)
            CloneRegistry::Active()->Unregister(&listener->owner);
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
