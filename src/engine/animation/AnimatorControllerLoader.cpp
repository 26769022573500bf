/*
 * Loads one table file in three steps: read the whole file as text, hand it to the table reader,
 * and return the controller or log what went wrong. Each failure ends in FallBack, so callers get
 * a controller to work with.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <fstream>
#include <sstream>

#include "engine/animation/AnimatorTableReader.h"
#include "engine/platform/Log.h"

namespace engine::animation {

namespace {

std::shared_ptr<const AnimatorController> FallBack(const std::filesystem::path& file, std::string name,
                                                   std::string_view reason) {
    Log::Error("animation table " + file.string() + ": " + std::string(reason) +
               "; using a single looping 'Idle' state");
    return AnimatorController::Minimal(std::move(name));
}

}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                                 const MotionLibrary& motions) {
    // The file name without its extension: "knight.json" gives "knight".
    std::string name = file.stem().string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return FallBack(file, std::move(name), "cannot open the file");
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file passes this check and reaches the parser as empty text, which is reported as
    // invalid JSON.
    if (stream.bad())
        return FallBack(file, std::move(name), "cannot read the file");

    // `name` is copied here because FallBack may still need it.
    AnimatorTableRead read = ReadAnimatorTableText(text.str(), name, motions);
    if (read.controller)
        return read.controller;
    for (const AnimatorTableError& error : read.errors)
        Log::Error("animation table " + file.string() + ": " + error.ToString());
    std::string summary =
        std::to_string(read.errors.size()) + (read.errors.size() == 1 ? " error" : " errors");
    return FallBack(file, std::move(name), summary);
}

}  // namespace engine::animation
