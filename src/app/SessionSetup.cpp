/*
 * Turns the launch options into what a run needs for autoplay, recording, replaying and reporting.
 * Prepare edits the host's options, so it must come before the host is created; Attach then hands
 * stages to the finished host and keeps plain pointers to them. HeadlessFrames, FinishReport and
 * SummaryLines read those pointers, so they belong after Attach and before the host is gone. A
 * replay takes precedence over a recording, and a run has at most one of the two.
 */
#include "app/SessionSetup.h"

#include <utility>

#include "app/GameIdentity.h"
#include "app/SessionFiles.h"
#include "engine/platform/DataFolder.h"
#include "scenes/DefaultLevel.h"

namespace crownfield {

namespace {

constexpr int kBadRecordExitCode = 2;
constexpr int kFailureExitCode = 1;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // The separator goes in front of a line once there is text before it: "a" and "b" give "a; b",
    // and a single line stays as it is.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

}  // namespace

// Leaves the seed, start scene, screen size and data files at their defaults. That is enough for
// Differences, which reads only the version and the level; Attach fills in the rest for a
// recording.
SessionHeader SessionSetup::ThisGame() {
    SessionHeader header;
    header.gameVersion = GameVersion();
    header.levelName = std::string(kDefaultLevelName);
    header.levelDigest = DefaultLevelDigest();
    return header;
}

std::optional<SessionSetup> SessionSetup::Prepare(const LaunchOptions& options, GameHostOptions& host,
                                                  Failure& failure) {
    SessionSetup setup;
    setup.autoplayWanted_ = options.autoplay;
    setup.reportFile_ = options.reportFile;
    if (!options.replayFile.empty()) {
        if (!setup.PrepareReplay(options, host, failure))
            return std::nullopt;
    } else if (!options.recordFile.empty()) {
        setup.recordFile_ = options.recordFile;
        // Captured before the host exists, so the record holds the files as the session found them
        // and not as the running game has since changed them.
        setup.startFiles_ =
            SessionFiles::Capture(engine::DataFolder::Resolve(host.applicationName, host.dataFolder));
    }
    return setup;
}

bool SessionSetup::PrepareReplay(const LaunchOptions& options, GameHostOptions& host, Failure& failure) {
    SessionRecordReader::OpenResult opened = SessionRecordReader::Open(options.replayFile);
    const bool cutShort = opened.problem.kind == SessionRecordProblem::Kind::CutShort;
    // Without a reader there is nothing to play, so --replay-anyway does not help. A record that
    // is cut short still has a reader, and only then does the message offer the flag.
    if (!opened.reader || (cutShort && !options.replayAnyway)) {
        failure = {
            kBadRecordExitCode,
            opened.problem.message + (opened.reader ? " (--replay-anyway plays the frames it has)" : "")};
        return false;
    }
    if (cutShort)
        warnings_.push_back(opened.problem.message + ": replaying the frames it has");
    const SessionHeader& recorded = opened.reader->Header();
    const std::vector<std::string> differences = SessionReplayer::Differences(recorded, ThisGame());
    if (!differences.empty() && !options.replayAnyway) {
        failure = {kBadRecordExitCode, "the record '" + options.replayFile +
                                           "' does not fit this game: " + Joined(differences) +
                                           " (--replay-anyway replays it all the same; it may drift)"};
        return false;
    }
    // Differences get this far only under --replay-anyway; they become warnings instead of a
    // refusal.
    for (const std::string& difference : differences)
        warnings_.push_back("the replay may drift: " + difference);

    // These replace what the command line asked for, because the recorded input belongs to this
    // seed, screen and start scene. The casts drop any fraction of a pixel.
    host.seed = recorded.seed;
    host.size = {static_cast<int>(recorded.screenSize.x), static_cast<int>(recorded.screenSize.y)};
    host.start = recorded.startsInGameScene ? StartScene::Game : StartScene::Loading;
    // Must be settled before Restore, which sets this very folder to the recorded files. A folder
    // the user named is kept and restored into.
    if (host.dataFolder.empty())
        host.dataFolder = engine::DataFolder::Resolve(kReplayFolderName);
    if (std::string error; !SessionFiles::Restore(host.dataFolder, recorded.dataFiles, error)) {
        failure = {kFailureExitCode, "cannot set the replay's data folder to the recorded start: " + error};
        return false;
    }
    reader_ = std::move(opened.reader);
    return true;
}

bool SessionSetup::Attach(GameHost& host, Failure& failure) {
    // The stage is handed to the host and only its address stays here, so autoplay_ is good only
    // while the host keeps the stage. The same holds for replayer_ and recorder_.
    if (autoplayWanted_)
        autoplay_ = &host.AddInputStage(std::make_unique<AutoplayStage>(host.World()));
    if (!reportFile_.empty()) {
        report_ = std::make_unique<PacingReport>(host.World());
        // The hook holds a bare pointer to the report. Moving this object does not disturb it, as
        // the report stays where it is on the heap, but this object must outlast the host's last
        // frame.
        host.Engine().AddFrameEndHook([report = report_.get()](float) { report->AfterFrame(); });
    }
    if (reader_) {
        replayer_ = &host.AddInputStage(std::make_unique<SessionReplayer>(std::move(reader_)));
        return true;
    }
    if (recordFile_.empty())
        return true;
    // The seed, start scene and screen size come from the host as it stands, not from the launch
    // options, so the header describes the run that is really about to start.
    SessionHeader header = ThisGame();
    header.seed = host.World().Scenes().GetSeed();
    header.startsInGameScene = host.Options().start == StartScene::Game;
    header.screenSize = host.Interface().GetScreenSize();
    // The captured files are moved out, so a second Attach would have none to record.
    header.dataFiles = std::move(startFiles_);
    std::string error;
    std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Create(recordFile_, header, error);
    if (!recorder) {
        failure = {kFailureExitCode, error};
        return false;
    }
    recorder_ = &host.AddInputStage(std::move(recorder));
    return true;
}

bool SessionSetup::FinishReport(Failure& failure) {
    if (!report_)
        return true;
    report_->Finish();
    std::string error;
    if (!report_->Write(reportFile_, error)) {
        failure = {kFailureExitCode, error};
        return false;
    }
    return true;
}

HeadlessRunner::FrameTimes SessionSetup::HeadlessFrames(const LaunchOptions& options) const {
    // A replay is as long as its record: the time limits below are not consulted, and the run ends
    // when NextFrameTime has nothing more.
    if (SessionReplayer* replayer = replayer_)
        return [replayer] { return replayer->NextFrameTime(); };
    const double seconds =
        autoplay_ != nullptr && !options.secondsGiven ? kLongestAutoplaySeconds : options.seconds;
    // Rounds to the nearest frame, as the division can land just below a whole number: 10 s at
    // 1/60 s may give 599.99, which a bare cast would turn into 599 and the added 0.5 turns into
    // 600.
    const auto frames = static_cast<int64_t>(seconds / HeadlessRunner::kFrameTime + 0.5);
    // The count lives in the closure, so each call to HeadlessFrames starts from zero. Autoplay is
    // asked before every frame, which lets it end the run ahead of the limit.
    return [frames, stepped = int64_t{0}, autoplay = autoplay_]() mutable -> std::optional<float> {
        if (stepped >= frames || (autoplay != nullptr && autoplay->Player().Finished()))
            return std::nullopt;
        ++stepped;
        return HeadlessRunner::kFrameTime;
    };
}

std::vector<std::string> SessionSetup::SummaryLines() const {
    std::vector<std::string> lines;
    if (autoplay_ != nullptr) {
        const AutoplayPlayer& player = autoplay_->Player();
        lines.push_back(player.Finished() ? "autoplay: finished, " + player.FinishReason()
                                          : std::string("autoplay: stopped, its time was up"));
        lines.push_back("autoplay " + player.Habits().Line());
        lines.push_back("milestones: " + std::to_string(player.Milestones().All().size()));
        for (const std::string& line : player.Milestones().Lines())
            lines.push_back(line);
    }
    if (replayer_ != nullptr) {
        lines.push_back("replayed: " + std::to_string(replayer_->FramesReplayed()) + " of " +
                        std::to_string(replayer_->FrameCount()) + " recorded frames");
    }
    if (report_)
        lines.push_back("report: " + std::to_string(report_->Timeline().size()) + " points and " +
                        std::to_string(report_->Milestones().All().size()) + " milestones into " +
                        reportFile_);
    if (recorder_ != nullptr)
        lines.push_back("recorded: " + std::to_string(recorder_->FrameCount()) + " frames into " +
                        recordFile_);
    return lines;
}

}  // namespace crownfield
