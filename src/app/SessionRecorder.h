#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/InputStage.h"
#include "app/SessionRecord.h"

namespace crownfield {

// Writes every frame's input snapshot, frame time and screen size into a session record, after the
// other stages have made the snapshot (an autoplay player's pointer is recorded like a person's).
class SessionRecorder : public InputStage {
public:
    // Nothing, with `error` saying why, when the record cannot be written.
    static std::unique_ptr<SessionRecorder> Create(const std::filesystem::path& file,
                                                   const SessionHeader& header, std::string& error);

    void AfterSnapshot(engine::InputCollector& input, engine::ui::UiSystem& ui, float frameTime) override;
    // Ends the record (its end mark); false when anything could not be written. The destructor ends it
    // too.
    bool Finish() { return writer_->Finish(); }
    int64_t FrameCount() const { return writer_->FrameCount(); }

private:
    explicit SessionRecorder(std::unique_ptr<SessionRecordWriter> writer) : writer_(std::move(writer)) {}

    std::unique_ptr<SessionRecordWriter> writer_;
};

}  // namespace crownfield
