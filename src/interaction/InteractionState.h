#pragma once

#include <cstdint>

namespace crownfield {

// Where a zone's interaction stands. The trigger writes Begin and End; the controller's steps move it on.
enum class InteractionState : int32_t {
    None = 0,           // idle
    Begin = 1,          // start requested
    TransitionIn = 2,   // begin step done; entry transition running
    Interacting = 3,    // the interaction step runs every frame
    TransitionOut = 4,  // exit transition running
    End = 5,            // end requested
};

}  // namespace crownfield
