#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorTableReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "player/CharacterMotions.h"

// The animation table reader, and the animator running what it accepted: no table may crash either,
// and a table that is refused says why.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using crownfield::fuzz::FuzzCheck;
    static const bool quiet = (crownfield::fuzz::QuietLog(), true);
    (void)quiet;
    engine::animation::AnimatorTableRead read = engine::animation::ReadAnimatorTableText(
        crownfield::fuzz::AsText(data, size), "fuzz", crownfield::CharacterMotions());
    FuzzCheck((read.controller != nullptr) != !read.errors.empty(), "a table gives a controller or errors");
    if (!read.controller)
        return 0;
    engine::Engine engine;
    engine::SceneObject& character = engine.GetWorld().CreateObject("Character");
    auto& animator = character.AddComponent<engine::animation::Animator>(read.controller);
    // Every parameter moves and every trigger fires while the clips play, at a few speeds.
    for (int frame = 0; frame < 90; ++frame) {
        for (const engine::animation::AnimatorParameter& parameter : read.controller->Parameters()) {
            if (parameter.type == engine::animation::AnimatorParameterType::Float)
                animator.SetFloat(parameter.name, static_cast<float>(frame % 7) - 1.0f);
            else if (frame % 11 == 0)
                animator.SetTrigger(parameter.name);
        }
        animator.SetSpeed(frame % 30 == 0 ? 0.0f : 1.0f + static_cast<float>(frame % 3));
        engine.Step(1.0f / 60.0f);
    }
    return 0;
}
