#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputStage.h"
#include "app/SessionRecord.h"

namespace crownfield {

// Plays a session record back: the frame loop steps each frame with the recorded frame time
// (NextFrameTime), and this stage puts the recorded input snapshot and screen size in place of whatever
// the devices gave, so the game sees every frame exactly as it was recorded. After the last frame it
// steps aside and live input goes through again.
class SessionReplayer : public InputStage {
public:
    explicit SessionReplayer(std::unique_ptr<SessionRecordReader> reader) : reader_(std::move(reader)) {}

    // Takes the next recorded frame and gives its frame time; nothing once the record has run out.
    std::optional<float> NextFrameTime();
    void AfterSnapshot(engine::InputCollector& input, engine::ui::UiSystem& ui, float frameTime) override;

    const SessionHeader& Header() const { return reader_->Header(); }
    int64_t FramesReplayed() const { return reader_->FramesRead(); }
    int64_t FrameCount() const { return reader_->FrameCount(); }

    // What differs between the game a record was made with and `thisGame` (its version, its level), one
    // line each for the player; empty when the record fits.
    static std::vector<std::string> Differences(const SessionHeader& recorded, const SessionHeader& thisGame);

private:
    std::unique_ptr<SessionRecordReader> reader_;
    SessionFrame frame_;
    bool frameWaiting_ = false;
};

}  // namespace crownfield
