/*
 * Finds one finger of the frame's snapshot by id, or null.
 */
#include "engine/input/Input.h"

namespace engine {

const Touch* Input::FindTouch(int64_t id) const {
    for (const Touch& touch : touches_) {
        if (touch.id == id)
            return &touch;
    }
    return nullptr;
}

}  // namespace engine
