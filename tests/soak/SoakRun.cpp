#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayStage.h"
#include "app/GameHost.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempFolder.h"
#include "save/RecordJson.h"
#include "save/SaveData.h"

// A long headless run of the game on the default level, played by the autoplay player, in one process:
// by default ten hours of game time, as fast as the machine runs. The player runs out of things to do on
// the default level after a little more than half an hour, and then nothing would move any more, so every
// half hour of game time is a game of its own: a new game in an emptied data folder, with the same seed,
// played by a new autoplay player. Every game hour plays the same two games, so the resident memory of
// the first and the last hour (their averages, sampled every game minute) must agree within a tolerance:
// what grows from game to game is memory kept by what should have gone with its game.
//
// It checks too that the game's invariants hold at every frame (the host checks them after each frame in
// builds with debug checks, and the soak refuses to run without them), and that the record each game
// leaves reads whole.
//
//   soak_run [--game-hours H] [--tolerance PERCENT] [--seed S]
namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr int kGamesPerHour = 2;
constexpr int kSamplesPerGame = 30;
constexpr int kProblemsShown = 20;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "soak: %s\n", why.c_str());
    std::exit(1);
}

// A field of the kernel's view of this process, in KiB: VmRSS (resident now) or VmHWM (its peak).
long StatusField(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts the saves and shows the first warnings and errors, keeping no line: a long run logs a line per
// save.
class LogCounter {
public:
    LogCounter() {
        engine::Log::SetEchoToStderr(false);
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (message == "[SaveManager::SaveData] save_data")
                ++saves;
            if (level >= engine::LogLevel::Warning && ++problems <= kProblemsShown)
                std::fprintf(stderr, "[%s] %.*s\n", engine::ToString(level).data(),
                             static_cast<int>(message.size()), message.data());
        });
    }
    ~LogCounter() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEchoToStderr(true);
    }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    long saves = 0;
    long problems = 0;

private:
    engine::Log::SinkId sink_ = 0;
};

struct Options {
    double hours = 10.0;
    double tolerancePercent = 5.0;
    std::uint64_t seed = 1;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game-hours")
            options.hours = std::strtod(argv[i + 1], nullptr);
        else if (flag == "--tolerance")
            options.tolerancePercent = std::strtod(argv[i + 1], nullptr);
        else if (flag == "--seed")
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            Fail("unknown option " + flag);
    }
    if (argc % 2 == 0)
        Fail("usage: soak_run [--game-hours H] [--tolerance PERCENT] [--seed S]");
    if (options.hours < 2.0 || options.hours != static_cast<int>(options.hours))
        Fail("--game-hours needs a whole number from 2: the first hour is compared with the last");
    return options;
}

// What one game did.
struct Game {
    double residentSumKiB = 0.0;  // of the samples
    long peakResidentKiB = 0;     // the largest sample
    std::int64_t frames = 0;
    std::int64_t violations = 0;
    bool autoplayFinished = false;
    std::size_t recordEntries = 0;
};

// One game of half an hour: a new game in `folder`, played by the autoplay player; then the host goes
// (saving) and the record it left is read back.
Game PlayOneGame(const std::filesystem::path& folder, std::uint64_t seed) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    crownfield::GameHostOptions options;
    options.dataFolder = folder;
    options.presentation = crownfield::Presentation::Headless;
    options.seed = seed;
    crownfield::GameHost::CreateResult created = crownfield::GameHost::Create(options);
    if (!created.host)
        Fail("the game did not start: " + created.message);
    std::unique_ptr<crownfield::GameHost> host = std::move(created.host);
    auto& autoplay = host->AddInputStage(std::make_unique<crownfield::AutoplayStage>(host->World()));

    Game game;
    const engine::Clock& clock = host->Engine().GetClock();
    constexpr double kSecondsPerSample = kSecondsPerHour / kGamesPerHour / kSamplesPerGame;
    for (int samples = 0; samples < kSamplesPerGame;) {
        host->Step();
        if (clock.GameTime() >= (samples + 1) * kSecondsPerSample) {
            const long resident = StatusField("VmRSS:");
            game.residentSumKiB += static_cast<double>(resident);
            game.peakResidentKiB = std::max(game.peakResidentKiB, resident);
            ++samples;
        }
    }
    game.autoplayFinished = autoplay.Player().Finished();
    game.frames = clock.FrameCount();
    game.violations = host->InvariantViolations();
    host.reset();  // quits: the last save

    crownfield::SaveData record;
    const crownfield::RecordReadResult read =
        crownfield::ReadRecordJson(ReadFile(folder / "save_data.json"), record);
    if (!read.readable || read.dropped != 0 || record.entities.Size() == 0)
        Fail("the record a game left is not whole: " +
             (read.readable ? std::to_string(read.dropped) + " part(s) lost" : read.error));
    game.recordEntries = record.entities.Size();
    return game;
}

// The games of one game hour.
struct Hour {
    double residentKiB = 0.0;  // the average of its samples
    long peakResidentKiB = 0;
    int autoplayFinished = 0;  // games whose player ran out of things to do
    std::size_t recordEntries = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    if (!crownfield::GameHost::kChecksInvariants)
        Fail("this build has no debug checks: the invariants would go unchecked (build without NDEBUG)");

    engine::TempFolder folder;
    LogCounter log;
    const auto started = std::chrono::steady_clock::now();
    std::vector<Hour> hours;
    std::int64_t frames = 0;
    std::int64_t violations = 0;
    for (int played = 0; played < static_cast<int>(options.hours); ++played) {
        Hour& hour = hours.emplace_back();
        for (int g = 0; g < kGamesPerHour; ++g) {
            const Game game = PlayOneGame(folder.Path(), options.seed);
            frames += game.frames;
            violations += game.violations;
            hour.residentKiB += game.residentSumKiB / (kGamesPerHour * kSamplesPerGame);
            hour.peakResidentKiB = std::max(hour.peakResidentKiB, game.peakResidentKiB);
            hour.autoplayFinished += game.autoplayFinished ? 1 : 0;
            hour.recordEntries = game.recordEntries;
            std::printf("game %d: resident %.1f MiB on average\n", played * kGamesPerHour + g + 1,
                        game.residentSumKiB / kSamplesPerGame / 1024.0);
        }
        std::printf(
            "game hour %d: resident %.1f MiB on average, %.1f MiB at most; %d of %d players ran out "
            "of things to do; %zu entries saved; %ld saves so far\n",
            played + 1, hour.residentKiB / 1024.0, static_cast<double>(hour.peakResidentKiB) / 1024.0,
            hour.autoplayFinished, kGamesPerHour, hour.recordEntries, log.saves);
        std::fflush(stdout);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    long peakResidentKiB = StatusField("VmHWM:");  // the kernel updates it lazily: the samples count too
    for (const Hour& hour : hours)
        peakResidentKiB = std::max(peakResidentKiB, hour.peakResidentKiB);
    const double first = hours.front().residentKiB;
    const double last = hours.back().residentKiB;
    const double growthPercent = 100.0 * (last - first) / first;
    // The first hour holds the process's warming up too (its allocator's arenas, the content read once).
    const double second = hours[1].residentKiB;
    const double laterGrowthPercent = 100.0 * (last - second) / second;
    std::printf(
        "soak: %zu hours of game time (%d games) in %lld frames, %.0f s of wall time; %ld saves; %lld "
        "invariant violations; %ld warnings and errors logged\n"
        "soak: resident memory %.1f MiB in the first game hour, %.1f MiB in the last (%+.2f %%; %+.2f %% "
        "from "
        "the second hour); peak %.1f MiB\n"
        "soak: every record whole, the last with %zu entries\n",
        hours.size(), static_cast<int>(hours.size()) * kGamesPerHour, static_cast<long long>(frames),
        wallSeconds, log.saves, static_cast<long long>(violations), log.problems, first / 1024.0,
        last / 1024.0, growthPercent, laterGrowthPercent, static_cast<double>(peakResidentKiB) / 1024.0,
        hours.back().recordEntries);
    if (violations != 0)
        Fail("the game's invariants broke (the log lines above say where)");
    if (growthPercent > options.tolerancePercent)
        Fail("resident memory grew by more than " + std::to_string(options.tolerancePercent) + " %");
    if (log.saves == 0)
        Fail("nothing was saved: the economy did not move");
    return 0;
}
