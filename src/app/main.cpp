/*
 * Starts the game from the command line and chooses how it runs: in a window, headless, offscreen
 * for a screenshot, or in a browser page. Outside the browser, Run prepares the session, creates
 * the host with the options the session may have changed, attaches the session and passes both to
 * the runner for the presentation. In the browser no session is made; the host goes to a frontend
 * that outlives main. Failures are explained on stderr and become the exit code, while summaries
 * go to stdout.
 */
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopFrontend.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "app/SessionSetup.h"
#ifdef __EMSCRIPTEN__
#include "app/WebFrontend.h"
#endif
#include "engine/platform/ProcessSignals.h"
#include "engine/ui/Button.h"
#include "game/LoadingManager.h"
#include "game/devtools/CheatsManager.h"
#include "player/travel/FastTravelPopup.h"
#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace {

// The folder under the user's data folder that holds the save record, the settings and the log.
constexpr const char* kDataFolderName = "crownfield";
constexpr const char* kLogFileName = "crownfield.log";

// The presentation is a separate argument because Run may try again with another one. The seed,
// size, start scene and data folder are only first values here: for a replay,
// SessionSetup::Prepare sets them from the record or fills them in.
crownfield::GameHostOptions HostOptions(const crownfield::LaunchOptions& options,
                                        crownfield::Presentation presentation) {
    crownfield::GameHostOptions host;
    host.applicationName = kDataFolderName;
    host.dataFolder = options.dataDir;
    host.logFileName = kLogFileName;
    host.seed = options.seed;
    host.size = options.size;
    host.start = crownfield::StartScene::Loading;  // the player's start: the loading scene and its fade
    host.presentation = presentation;
    host.developerTools = options.developerTools;
    return host;
}

// The developer's --open-dialog: the dialog opens at once in the first frame after loading is done.
void OpenDialogAfterLoading(crownfield::GameHost& host, const std::string& dialog) {
    if (dialog.empty())
        return;
    engine::World& world = host.World();
    // The hook outlives this call, so it keeps its own copy of the dialog's name and its own
    // `opened` flag. The world is held by reference, which is sound because the hook belongs to
    // that same host's engine.
    host.Engine().AddFrameStartHook([dialog, &world, opened = false](float) mutable {
        if (opened || !crownfield::LoadingManager::IsDone(world))
            return;
        // Set before anything is shown, so there is one attempt only: a popup that has no instance
        // in this frame is not tried again later, and a name that matches none of the cases opens
        // nothing.
        opened = true;
        if (dialog == "settings" && crownfield::SettingsPopup::Instance() != nullptr)
            crownfield::SettingsPopup::Instance()->Show(true);
        if (dialog == "levelup" && crownfield::LevelUpPopup::Instance() != nullptr)
            crownfield::LevelUpPopup::Instance()->Show(true);
        if (dialog == "map" && crownfield::FastTravelPopup::Instance() != nullptr)
            crownfield::FastTravelPopup::Instance()->Show();  // its hooks switch the map's camera on
        if (dialog == "clean")  // as the player does it: the heads-up's button, which fades the screens
            for (engine::ui::Button* button : world.FindObjectsOfType<engine::ui::Button>())
                if (button->GetObject().GetName() == "Clean Screen Button")
                    button->Press();
        if (dialog == "developer")
            if (auto* cheats = world.FindObjectOfType<crownfield::CheatsManager>())
                cheats->Show();
    });
}

// The reasons the game does not start, as the player reads them.
int ExplainFailure(const crownfield::GameHost::CreateResult& created, crownfield::Presentation presentation) {
    using Failure = crownfield::GameHost::Failure;
    const char* message = created.message.c_str();
    // Tested first because these two have nothing to do with drawing; otherwise an offscreen run
    // would blame its rendering for them.
    if (created.failure == Failure::DataFolder || created.failure == Failure::Level) {
        std::fprintf(stderr, "crownfield: %s\n", message);
    } else if (presentation == crownfield::Presentation::Offscreen && created.failure == Failure::View) {
        std::fprintf(stderr, "crownfield: cannot render offscreen: %s\n", message);
    } else if (presentation == crownfield::Presentation::Offscreen) {
        // View failures were taken out above, so the hint about drivers appears only for the
        // remaining offscreen failures.
        std::fprintf(stderr,
                     "crownfield: cannot render offscreen: %s\n"
                     "(offscreen rendering needs Mesa's EGL and DRI drivers: libegl1 and libgl1-mesa-dri,\n"
                     "which scripts/install-deps installs)\n",
                     message);
    } else if (created.failure == Failure::View) {
        std::fprintf(stderr, "crownfield: cannot draw the game: %s\n", message);
    } else {
        std::fprintf(stderr, "crownfield: %s\n", message);
    }
    return 1;
}

#ifndef __EMSCRIPTEN__
// Passes on the failure's own exit code, so a record that was refused (2) can be told from a file
// or folder that failed (1).
int Refuse(const crownfield::SessionSetup::Failure& failure) {
    std::fprintf(stderr, "crownfield: %s\n", failure.message.c_str());
    return failure.exitCode;
}

int RunHeadless(crownfield::GameHost& host, const crownfield::LaunchOptions& options,
                crownfield::SessionSetup& session) {
    crownfield::HeadlessSummary summary =
        crownfield::HeadlessRunner(host).Run(session.HeadlessFrames(options));
    crownfield::SessionSetup::Failure failure;
    // Comes before the summary lines, because finishing the report can still change the points
    // they count. When the report cannot be written, the summary is not printed at all.
    if (!session.FinishReport(failure))
        return Refuse(failure);
    for (const std::string& line : session.SummaryLines())
        summary.lines.push_back(line);
    std::fputs(summary.ToText().c_str(), stdout);
    return 0;
}

int RunWindow(crownfield::GameHost& host, crownfield::SessionSetup& session) {
    crownfield::DesktopFrontend frontend(host);
    // The replayer's stage replaces input only for a frame that NextFrameTime has just read.
    // Drawing the frame times from it keeps the two in step, one recorded frame for each frame of
    // the game.
    if (crownfield::SessionReplayer* replayer = session.Replayer())
        frontend.SetFrameTimes([replayer] { return replayer->NextFrameTime(); });
    frontend.Run();
    crownfield::SessionSetup::Failure failure;
    if (!session.FinishReport(failure))
        return Refuse(failure);
    for (const std::string& line : session.SummaryLines())
        std::printf("%s\n", line.c_str());
    return 0;
}

int RunScreenshot(crownfield::GameHost& host, const crownfield::LaunchOptions& options,
                  crownfield::SessionSetup& session) {
    crownfield::ScreenshotReport report =
        crownfield::ScreenshotRunner(host).Run(options.frames, options.screenshotFile);
    if (!report.written) {
        std::fprintf(stderr, "crownfield: %s", report.ToText().c_str());
        return 1;
    }
    std::fputs(report.ToText().c_str(), stdout);
    for (const std::string& line : session.SummaryLines())
        std::printf("%s\n", line.c_str());
    return 0;
}

// Prepare has to run before Create, since it writes the replay's seed, size, start scene and data
// folder into hostOptions and sets up that folder before the game reads it.
int Run(const crownfield::LaunchOptions& options, crownfield::Presentation presentation) {
    crownfield::GameHostOptions hostOptions = HostOptions(options, presentation);
    crownfield::SessionSetup::Failure failure;
    // Declared ahead of the host so that it is destroyed after it: the host's frame-end hook
    // points at the report the session owns.
    std::optional<crownfield::SessionSetup> session =
        crownfield::SessionSetup::Prepare(options, hostOptions, failure);
    if (!session)
        return Refuse(failure);
    for (const std::string& warning : session->Warnings())
        std::fprintf(stderr, "crownfield: %s\n", warning.c_str());
    crownfield::GameHost::CreateResult created = crownfield::GameHost::Create(hostOptions);
    if (!created.host) {
        if (created.failure == crownfield::GameHost::Failure::NoDisplay) {
            std::fprintf(stderr, "crownfield: no display to open a window on (%s)\n",
                         created.message.c_str());
            std::fprintf(stderr, "crownfield: running the game headless for %.0f s instead\n",
                         options.seconds);
            // Starts over from the launch options, which the first attempt left unchanged, so the
            // headless run gets host options and a session of its own. The explanation above goes
            // to stderr and keeps stdout for the summary.
            return Run(options, crownfield::Presentation::Headless);
        }
        return ExplainFailure(created, presentation);
    }
    crownfield::GameHost& host = *created.host;
    // Attached before a runner steps the first frame, so a recording misses none of the runner's
    // frames and its header holds the seed and screen size the run begins with.
    if (!session->Attach(host, failure))
        return Refuse(failure);
    OpenDialogAfterLoading(host, options.openDialog);
    switch (presentation) {
        case crownfield::Presentation::Offscreen:
            return RunScreenshot(host, options, *session);
        case crownfield::Presentation::Window:
            return RunWindow(host, *session);
        // Headless leaves the switch instead of returning inside it, so the function ends in a
        // return whatever the value.
        case crownfield::Presentation::Headless:
            break;
    }
    return RunHeadless(host, options, *session);
}

crownfield::Presentation PresentationFor(const crownfield::LaunchOptions& options) {
    // A screenshot needs something drawn, so it wins over --headless when both are given.
    if (!options.screenshotFile.empty())
        return crownfield::Presentation::Offscreen;
    return options.headless ? crownfield::Presentation::Headless : crownfield::Presentation::Window;
}

#else
// The page's game: in a window (the page's canvas), with the data folder the page mounted from the
// browser's storage (--data-dir). The log goes to the browser's console only: a log file in the data
// folder would be written back to the storage on every line.
int RunInBrowser(const crownfield::LaunchOptions& options) {
    crownfield::GameHostOptions host = HostOptions(options, crownfield::Presentation::Window);
    host.logFileName.clear();
    crownfield::GameHost::CreateResult created = crownfield::GameHost::Create(host);
    if (!created.host)
        return ExplainFailure(created, crownfield::Presentation::Window);
    // Has to come before the move below, which empties created.host. The hook's reference to the
    // world stays good, as the move passes on the pointer and leaves the host where it is.
    OpenDialogAfterLoading(*created.host, options.openDialog);
    // Lives as long as the page: main returns and the browser runs the frames.
    auto* page = new crownfield::WebFrontend(std::move(created.host));
    page->Start();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // A full disk or a file-size limit must fail a save, not end the game in the middle of it.
    engine::IgnoreSignalsThatInterruptWrites();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    crownfield::ParseResult parsed = crownfield::ParseCommandLine(arguments);
    // A command line that cannot be read ends here, before any folder or window is touched; the
    // usage text follows the error on stderr.
    if (!parsed.options) {
        std::fprintf(stderr, "crownfield: %s\n\n%s", parsed.error.c_str(), crownfield::UsageText().c_str());
        return 2;
    }
    // Help that was asked for is a success, so it goes to stdout with exit code 0, unlike the same
    // text after an error.
    if (parsed.options->showHelp) {
        std::fputs(crownfield::UsageText().c_str(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    return RunInBrowser(*parsed.options);
#else
    return Run(*parsed.options, PresentationFor(*parsed.options));
#endif
}
