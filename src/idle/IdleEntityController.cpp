#include "idle/IdleEntityController.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace IdleFramework {

// A copy takes the settings and the listeners bound to its event, but is a new, not yet created entity.
IdleEntityController::IdleEntityController(const IdleEntityController& other)
    : Component(other), onInvalidate(other.onInvalidate), id_(other.id_), prefix_(other.prefix_) {}

void IdleEntityController::Invalidate() {
    cycleGuard_.Run([this] { onInvalidate.Invoke(); }, [this] { return Describe(); });
}

void IdleEntityController::DependOn(EventSubscription<>& link, IdleEntityController* source) {
    if (source == nullptr) {
        link.Unsubscribe();
        return;
    }
    DependOn(link, source->onInvalidate, source->GetLifetime());
}

void IdleEntityController::DependOn(EventSubscription<>& link, InvalidateEvent& event,
                                    engine::Lifetime eventOwner) {
    if (!created_) {
        link.Unsubscribe();
        return;
    }
    // The handle (not `this`) follows the entity when the listener is copied along with a template.
    link.Subscribe(event, std::move(eventOwner), GetLifetime(),
                   [self = engine::Handle<IdleEntityController>(this)] {
                       if (IdleEntityController* entity = self.Get())
                           entity->SetDirty();
                   });
}

std::string IdleEntityController::Describe() const {
    return std::string(EntityType()) + " '" + id_ + "' on '" + GetObject().GetName() + "'";
}

}  // namespace IdleFramework
