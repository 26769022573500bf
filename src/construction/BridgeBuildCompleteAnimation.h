#pragma once

#include "construction/BuildCompleteAnimation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// A bridge's hop: its deck jumps up stretched to a height of 2, falls a little below its rest height
// squashed, and settles at height 0 after 1.65 s.
class BridgeBuildCompleteAnimation : public BuildCompleteAnimation {
public:
    static constexpr float SECONDS = 1.65f;

    engine::SceneObject* Target() const { return target_.Get(); }
    void SetTarget(engine::SceneObject* deck) { target_ = deck; }

    void Play() override;

private:
    engine::Handle<engine::SceneObject> target_;
};

}  // namespace crownfield
