#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayStage.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/SessionRecord.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplayer.h"
#include "autoplay/PacingReport.h"

namespace crownfield {

// What --autoplay, --record, --replay and --report add to a run. Prepare runs before the game host exists: a
// replay's record is read and checked whole, its seed, screen and start scene go into the host's options
// and its data folder is set to the recorded start; a recording notes the data folder's files as the
// session begins. Attach then adds the player that plays by itself, the recorder or the replayer to the
// new host's input stages, in that order (a recording of an autoplay run records its finger), and the
// pacing report to the end of every frame; FinishReport writes the report once the run is over.
class SessionSetup {
public:
    // The data folder of a replay when none is given: beside the player's own, never the player's own.
    static constexpr const char* kReplayFolderName = "crownfield-replay";
    // How long a headless autoplay run without --seconds may last at most, in game-clock seconds of
    // frames (it normally ends earlier, when nothing is left to do).
    static constexpr double kLongestAutoplaySeconds = 2.0 * 60.0 * 60.0;

    struct Failure {
        int exitCode = 0;
        std::string message;  // for the player
    };

    // Nothing, with `failure` filled, when the run cannot start: a record that cannot be replayed
    // (exit code 2, as for a bad flag) or a data folder that cannot be set up (1).
    static std::optional<SessionSetup> Prepare(const LaunchOptions& options, GameHostOptions& host,
                                               Failure& failure);
    // False, with `failure` filled, when the record cannot be written.
    bool Attach(GameHost& host, Failure& failure);

    // The replay's stage on the host after Attach; null when this is no replay.
    SessionReplayer* Replayer() const { return replayer_; }
    SessionRecorder* Recorder() const { return recorder_; }
    AutoplayStage* Autoplay() const { return autoplay_; }
    // The frames of a headless run: a replay's recorded ones; an autoplay run's until it finishes or its
    // --seconds are up; else --seconds of 1/60 s.
    HeadlessRunner::FrameTimes HeadlessFrames(const LaunchOptions& options) const;
    // What the player should know before the run starts (a replay that may drift).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // Writes the pacing report, when one was asked for; false, with `failure` filled, when it cannot be
    // written. Call once the run is over, while the host still lives.
    bool FinishReport(Failure& failure);
    PacingReport* Report() const { return report_.get(); }
    // One line each for the end of the run: what was recorded or replayed.
    std::vector<std::string> SummaryLines() const;

    // The header a recording of this game would carry now, less what only the running game knows.
    static SessionHeader ThisGame();

private:
    bool PrepareReplay(const LaunchOptions& options, GameHostOptions& host, Failure& failure);

    bool autoplayWanted_ = false;
    std::string recordFile_;
    std::string reportFile_;
    std::unique_ptr<PacingReport> report_;
    std::vector<RecordedFile> startFiles_;
    std::unique_ptr<SessionRecordReader> reader_;
    SessionReplayer* replayer_ = nullptr;
    SessionRecorder* recorder_ = nullptr;
    AutoplayStage* autoplay_ = nullptr;
    std::vector<std::string> warnings_;
};

}  // namespace crownfield
