#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace engine::animation {

// The animation tables of one folder (content/animation), each read once and shared by every
// character that uses it.
class AnimatorControllerLibrary {
public:
    explicit AnimatorControllerLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }

    // The controller of `<folder>/<name>.json` ("hero" reads hero.json). A name that is not a plain
    // file name, or a missing or broken table, gives the logged minimal controller (also kept, so the
    // problem is logged once).
    std::shared_ptr<const AnimatorController> Get(std::string_view name);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace engine::animation
