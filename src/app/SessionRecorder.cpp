/*
 * Passes frames on to a session record writer: Create opens the record through it and hands its
 * error back, and AfterSnapshot, run once the frame's input is settled, appends one frame.
 */
#include "app/SessionRecorder.h"

namespace crownfield {

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::filesystem::path& file,
                                                         const SessionHeader& header, std::string& error) {
    std::unique_ptr<SessionRecordWriter> writer = SessionRecordWriter::Create(file, header, error);
    if (!writer)
        return nullptr;
    // A plain new, because make_unique cannot reach the private constructor.
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(writer)));
}

void SessionRecorder::AfterSnapshot(engine::InputCollector& input, engine::ui::UiSystem& ui,
                                    float frameTime) {
    writer_->Write(frameTime, ui.GetScreenSize(), input.Snapshot());
}

}  // namespace crownfield
