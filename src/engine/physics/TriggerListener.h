#pragma once

namespace engine::physics {

class TriggerVolume;

// Implemented by components that want the enter and leave reports of the trigger volumes on their own
// object. They are called for every volume of the object, after the volume's own events, also while the
// component itself is disabled.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(TriggerVolume& /*other*/) {}
    virtual void OnTriggerExit(TriggerVolume& /*other*/) {}
};

}  // namespace engine::physics
