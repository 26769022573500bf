#pragma once

namespace crownfield {

// What asked for an impact pulse; every kind currently feels the same.
enum class ImpactFeedbackType {
    Default = 0,
    Mining = 1,
    Building = 2,
};

}  // namespace crownfield
