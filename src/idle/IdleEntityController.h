#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "idle/CycleGuard.h"
#include "idle/EventSubscription.h"
#include "idle/InvalidateEvent.h"

namespace IdleFramework {

// One piece of economic state in the scene (a currency's amount, an upgrade's level, a modifier's factor,
// a product's price) that recomputes what derives from it whenever an input changes.
//
// A write to a property goes through SetProperty: an unchanged value does nothing; a new one is assigned
// and the entity recomputes at once (Validate). Validate ends by raising onInvalidate, and the dependents
// listen to it with their own SetDirty, so a change ripples synchronously, depth first and in listener
// order, through the dependency graph before the writing call returns. A ripple that comes back to an
// entity still announcing its change is a configuration cycle: it is logged once and stops there.
class IdleEntityController : public engine::Component {
public:
    IdleEntityController() = default;
    IdleEntityController(const IdleEntityController& other);

    // The key others look the entity up by (for currencies: IdleManager::GetCurrency).
    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    // Starts every key the entity writes into its save entry; entities sharing a saved object need
    // different prefixes.
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }

    virtual std::string_view EntityType() const { return "Entity"; }

    // Recomputes now (the entity's own recomputation, not the marking of its save entry). Before creation
    // it does nothing: settings written while the scene is built take effect when the entity is enabled.
    void SetDirty() {
        if (created_)
            Validate();
    }
    // Recomputes the derived state, then announces it. Overrides recompute first and end with the base.
    virtual void Validate() { Invalidate(); }
    // Raises onInvalidate, unless this entity is already raising it (a cycle, see above).
    virtual void Invalidate();

    InvalidateEvent onInvalidate;

protected:
    template <class T, class U>
    void SetProperty(T& field, U&& newValue) {
        if (field == newValue)
            return;
        field = std::forward<U>(newValue);
        SetDirty();
    }

    // Keeps this entity's SetDirty as a listener of `source`'s change, in place of what `link` held.
    // Before creation nothing is subscribed: creation subscribes to the configured sources.
    void DependOn(EventSubscription<>& link, IdleEntityController* source);
    void DependOn(EventSubscription<>& link, InvalidateEvent& event, engine::Lifetime eventOwner);

    // Derived classes that override these call the base.
    void Awake() override { created_ = true; }
    void Start() override { Validate(); }
    void OnEnable() override { Validate(); }

private:
    std::string Describe() const;

    std::string id_ = "default";
    std::string prefix_;
    CycleGuard cycleGuard_;
    bool created_ = false;
};

}  // namespace IdleFramework
