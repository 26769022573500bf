#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/MotionLibrary.h"

namespace engine::animation {

// The animation tables of one folder (the game's animation folder), each read once and shared by every
// character that uses it. The tables may name the motions the library was given (a copy: motions
// registered later do not reach it).
class AnimatorControllerLibrary {
public:
    AnimatorControllerLibrary(std::filesystem::path folder, MotionLibrary motions)
        : folder_(std::move(folder)), motions_(std::move(motions)) {}

    const std::filesystem::path& Folder() const { return folder_; }

    // The controller of `<folder>/<name>.json` ("knight" reads knight.json). A name that is not a plain
    // file name, or a missing or broken table, gives the logged minimal controller (also kept, so the
    // problem is logged once).
    std::shared_ptr<const AnimatorController> Get(std::string_view name);

private:
    std::filesystem::path folder_;
    MotionLibrary motions_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace engine::animation
