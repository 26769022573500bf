/*
 * Stores motions in a vector in registration order and looks them up by a linear search on the
 * name, which Register keeps unique.
 */
#include "engine/animation/MotionLibrary.h"

#include "engine/platform/Log.h"

namespace engine::animation {

void MotionLibrary::Register(std::string name, MotionPose pose) {
    if (name.empty() || pose == nullptr) {
        Log::Error("MotionLibrary: a motion needs a name and a pose; '" + name + "' was not registered");
        return;
    }
    for (ProceduralMotion& motion : motions_) {
        if (motion.name == name) {
            // Replacing in place keeps the name's position in NameList, and a pointer from Find
            // then sees the new pose.
            motion.pose = pose;
            return;
        }
    }
    // Growing the vector may move its elements, so pointers obtained earlier from Find must not be
    // kept across a new registration.
    motions_.push_back({std::move(name), pose});
}

const ProceduralMotion* MotionLibrary::Find(std::string_view name) const {
    for (const ProceduralMotion& motion : motions_) {
        if (motion.name == name)
            return &motion;
    }
    return nullptr;
}

std::string MotionLibrary::NameList() const {
    if (motions_.empty())
        return "none";
    std::string list;
    for (const ProceduralMotion& motion : motions_) {
        if (!list.empty())
            list += ", ";
        list += motion.name;
    }
    return list;
}

}  // namespace engine::animation
