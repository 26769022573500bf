/*
 * Hands out animation controllers by name and keeps them in a map, so a second request for a name
 * finds the stored one. A plain name goes to the loader as a JSON file in the folder; another name
 * never becomes a path and gets the minimal controller.
 */
#include "engine/animation/AnimatorControllerLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/platform/Log.h"

namespace engine::animation {

namespace {

// Letters, digits, '_' and '-': nothing that could climb out of the folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char may hold.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(std::string_view name) {
    if (auto found = loaded_.find(name); found != loaded_.end())
        return found->second;
    std::shared_ptr<const AnimatorController> controller;
    if (IsPlainName(name)) {
        controller = LoadAnimatorController(folder_ / (std::string(name) + ".json"), motions_);
    } else {
        Log::Error("animation table '" + std::string(name) +
                   "': not a table name (letters, digits, '_' and '-'); using a single looping 'Idle' state");
        controller = AnimatorController::Minimal(std::string(name));
    }
    loaded_.emplace(std::string(name), controller);
    return controller;
}

}  // namespace engine::animation
