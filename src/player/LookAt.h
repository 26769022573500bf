#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// Keeps its object (a label, a sign) facing a target, the main camera unless the scene names another,
// then turns it further by `rotation` (Euler degrees).
class LookAt : public engine::Component {
public:
    engine::SceneObject* GetTarget() const { return target_.Get(); }
    void SetTarget(engine::SceneObject* target) { target_ = target; }

    // Applied after facing the target.
    engine::Vector3 rotation{};

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::SceneObject> target_;
};

}  // namespace crownfield
