#pragma once

namespace crownfield {

class BaseCanvasState;

// How a canvas state's screen is shown and hidden: a data asset shared by the states that use it. Each
// step receives the state whose screen it moves; the base does nothing.
class BaseCanvasStateTransition {
public:
    virtual ~BaseCanvasStateTransition() = default;
    // At the state's creation: the screen's starting look.
    virtual void Init(BaseCanvasState& /*state*/) {}
    virtual void Enter(BaseCanvasState& /*state*/) {}
    virtual void Exit(BaseCanvasState& /*state*/) {}
};

}  // namespace crownfield
