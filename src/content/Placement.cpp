/*
 * Turns a level entry's fields into range-checked numbers and a transform. The helpers report a
 * bad value on the node yet still return a usable number, so Placement::Read carries on through an
 * entry with several mistakes. ApplyTo then writes the stored result without needing the entry.
 */
#include "content/Placement.h"

#include <string>

#include "engine/math/Quaternion.h"

namespace crownfield {

float ReadPositive(LevelNode& entry, std::string_view field, float fallback, float largest) {
    const size_t errorsBefore = entry.ErrorCount();
    float value = entry.OptionalFloat(field, fallback);
    // A higher error count means this field was already reported; returning here keeps one mistake
    // from producing a second, range error.
    if (entry.ErrorCount() != errorsBefore)
        return fallback;  // not a finite number: reported
    if (!(value > 0.0f)) {
        entry.Error(field, "must be greater than 0");
        return fallback;
    }
    if (value > largest) {
        // The cast drops the decimals, so a limit of 1000.0f reads "must be at most 1000".
        entry.Error(field, "must be at most " + std::to_string(static_cast<long long>(largest)));
        return fallback;
    }
    return value;
}

float ReadNotNegative(LevelNode& entry, std::string_view field, float fallback) {
    const float value = entry.OptionalFloat(field, fallback);
    if (value >= 0.0f)
        return value;
    entry.Error(field, "must not be negative");
    return fallback;
}

float RequireNotNegative(LevelNode& entry, std::string_view field) {
    const float value = entry.RequireFloat(field);
    if (value >= 0.0f)
        return value;
    entry.Error(field, "must not be negative");
    return 0.0f;
}

int ReadAtLeast(LevelNode& entry, std::string_view field, int fallback, int least) {
    const int value = entry.OptionalInt(field, fallback);
    // An absent field yields the fallback, which meets this same test, so callers should pass one
    // that is at least `least`.
    if (value >= least)
        return value;
    entry.Error(field, "must be at least " + std::to_string(least));
    return fallback;
}

Placement Placement::Read(LevelNode& entry) {
    Placement placement;
    placement.position = entry.RequireVector3("position");
    placement.rotation = entry.OptionalVector3("rotation", {});
    placement.scale = ReadPositive(entry, "scale", 1.0f, kLargestScale);
    return placement;
}

void Placement::ApplyTo(engine::Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(engine::Quaternion::Euler(rotation));
    transform.SetLocalScale(engine::Vector3::One() * scale);
}

}  // namespace crownfield
