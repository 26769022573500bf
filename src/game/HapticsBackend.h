#pragma once

namespace crownfield {

// The device's vibration motor. The desktop has none; a phone or the web build plays a real pulse.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void MediumImpact() = 0;
};

// The desktop's back end: no motor, so each pulse is only written to the log at debug level.
class LoggingHapticsBackend final : public HapticsBackend {
public:
    void MediumImpact() override;
};

}  // namespace crownfield
