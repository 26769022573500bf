#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ProceduralMotion.h"

namespace engine::animation {

// The procedural motions that animation tables may name ("motion": "wave" plays the motion registered
// as "wave"). The engine registers none: a game registers its characters' motions at start-up, before
// it reads their tables, and a table naming a motion that is not registered does not load.
class MotionLibrary {
public:
    // Adds the motion, or replaces the one already registered under `name`. An empty name or a missing
    // pose is refused with a log line.
    void Register(std::string name, MotionPose pose);

    // The motion registered as `name` (exact, case-sensitive); nothing otherwise.
    const ProceduralMotion* Find(std::string_view name) const;
    // The registered names in registration order, "idle, walk", for messages; "none" when empty.
    std::string NameList() const;
    bool IsEmpty() const { return motions_.empty(); }

private:
    std::vector<ProceduralMotion> motions_;
};

}  // namespace engine::animation
