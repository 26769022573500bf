#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine::animation {

// The moving parts of a low-poly character, found among the model's children by these names.
enum class RigPart { Body, Head, ArmL, ArmR, LegL, LegR, Tool };

inline constexpr std::size_t kRigPartCount = 7;
inline constexpr std::array<RigPart, kRigPartCount> kRigParts = {
    RigPart::Body, RigPart::Head, RigPart::ArmL, RigPart::ArmR, RigPart::LegL, RigPart::LegR, RigPart::Tool};

// "Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tool".
constexpr std::string_view RigPartName(RigPart part) {
    constexpr std::array<std::string_view, kRigPartCount> kNames = {"Body", "Head", "ArmL", "ArmR",
                                                                    "LegL", "LegR", "Tool"};
    return kNames[static_cast<std::size_t>(part)];
}

}  // namespace engine::animation
