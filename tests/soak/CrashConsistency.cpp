#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "save/RecordJson.h"
#include "save/SaveData.h"

// Kills the real game with SIGKILL while it saves, again and again, and checks after each kill that the
// record on disk is whole: it reads without losing anything, holds every entry and key an earlier record
// held (and so does its backup), its progress (the level, the open tiles) is never behind the record
// checked before, no number in it is out of place, nothing was kept aside as damaged, no temporary file
// is left but those of writes a kill interrupted, and the next start loads it without complaint.
//
//   crash_consistency --game <crownfield> --kills N [--seed S] [--folder DIR] [-- <extra game flags>]
//
// The game runs headless with --autoplay, so its economy changes all the time and it saves every
// auto-save period; each run goes on from the record the last one left. When the autoplay player has
// nothing left to do the game ends by itself, and the next run starts a new game in an emptied folder.
// Half the kills come at a random moment of a write (while its temporary file exists, or just after),
// half a random moment after a random number of finished saves. The driver only watches the data folder
// and the game's log; the waits have generous limits and the checks never depend on the machine's speed.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kRecord = "save_data.json";
constexpr const char* kBackup = "save_data.backup.json";
constexpr const char* kLog = "crownfield.log";
constexpr std::string_view kSavedLine = "[SaveManager::SaveData] save_data\n";
// The files the game replaces atomically, each through one temporary file of its own.
constexpr int kAtomicallyWrittenFiles = 3;  // the record, its backup, the settings
// Only against a game that hangs; a slow machine never comes near it.
constexpr auto kPatience = std::chrono::seconds(180);
constexpr auto kPollInterval = std::chrono::microseconds(200);

struct Options {
    fs::path game;
    int kills = 0;
    unsigned seed = 1;
    fs::path folder;
    std::vector<std::string> extra;
};

// The game running now, which a failure must not leave behind.
pid_t runningGame = 0;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "crash_consistency: %s\n", why.c_str());
    if (runningGame > 0) {
        kill(runningGame, SIGKILL);
        waitpid(runningGame, nullptr, 0);
    }
    std::exit(1);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// What one run of the game adds to its log, read as it grows: the text since the run began and the
// saves it reported.
class RunLog {
public:
    explicit RunLog(fs::path path) : path_(std::move(path)) {
        std::error_code missing;
        offset_ = fs::file_size(path_, missing);
        if (missing)
            offset_ = 0;
    }

    std::size_t Saves() {
        Update();
        return saves_;
    }
    const std::string& Said() {
        Update();
        return said_;
    }

private:
    void Update() {
        std::ifstream file(path_, std::ios::binary);
        if (!file)
            return;
        file.seekg(static_cast<std::streamoff>(offset_));
        std::stringstream added;
        added << file.rdbuf();
        const std::string text = added.str();
        offset_ += text.size();
        // A line may have arrived in two pieces: look again from just before the new text.
        const std::size_t searchFrom =
            said_.size() >= kSavedLine.size() ? said_.size() - kSavedLine.size() + 1 : 0;
        said_ += text;
        for (std::size_t at = said_.find(kSavedLine, searchFrom); at != std::string::npos;
             at = said_.find(kSavedLine, at + 1))
            ++saves_;
    }

    fs::path path_;
    std::size_t offset_ = 0;
    std::string said_;
    std::size_t saves_ = 0;
};

// The running game; killed when it goes.
class GameProcess {
public:
    GameProcess(const Options& options, const std::vector<std::string>& flags) {
        std::vector<std::string> arguments = {
            options.game.string(),        "--headless", "--autoplay",           "--seed",
            std::to_string(options.seed), "--data-dir", options.folder.string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The game's own log file keeps what it says; its terminal output is not needed.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            Fail("cannot start " + arguments[0]);
        runningGame = pid_;
    }
    ~GameProcess() {
        if (pid_ > 0)
            Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Whether the game has ended by itself; its wait status is then in ExitStatus.
    bool HasEnded() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            Forget();
            exitStatus_ = status;
        }
        return pid_ == 0;
    }
    bool EndedNormally() const { return WIFEXITED(exitStatus_) && WEXITSTATUS(exitStatus_) == 0; }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, &exitStatus_, 0);
        Forget();
    }
    void WaitForExit() {
        if (pid_ > 0)
            waitpid(pid_, &exitStatus_, 0);
        Forget();
    }

private:
    void Forget() {
        pid_ = 0;
        runningGame = 0;
    }

    pid_t pid_ = 0;
    int exitStatus_ = 0;
};

// Polls until `done` says yes, and says so; says no when the game ends first. Fails when the patience
// runs out.
template <class Condition>
bool WaitFor(GameProcess& game, const std::string& what, Condition done) {
    const auto deadline = Clock::now() + kPatience;
    while (!done()) {
        if (game.HasEnded())
            return false;
        if (Clock::now() > deadline)
            Fail("gave up waiting for " + what);
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

// What a record holds: the ids of its entries and their keys. An owner writes its keys at its first
// change, so an entry may start empty; from then on no record may hold less.
using Shape = std::map<std::string, std::set<std::string>>;

Shape ShapeOf(const crownfield::SaveData& record) {
    Shape shape;
    for (const auto& entity : record.entities) {
        std::set<std::string>& keys = shape[entity.key];
        for (const auto& value : entity.value.data)
            keys.insert(value.key);
    }
    return shape;
}

void Widen(Shape& shape, const Shape& more) {
    for (const auto& [id, keys] : more)
        shape[id].insert(keys.begin(), keys.end());
}

// How far a record's game has got: what a later record never has less of.
struct Progress {
    long long level = 0;
    std::set<std::string> unlocked;  // the entries whose "unlocked" is true: tiles, bridges
};

Progress ProgressOf(const crownfield::SaveData& record) {
    Progress progress;
    for (const auto& entity : record.entities) {
        for (const auto& value : entity.value.data) {
            if (value.key == "level" && entity.key.starts_with("economy:")) {
                if (const auto* level = std::get_if<std::int64_t>(&value.value))
                    progress.level = *level;
            } else if (value.key == "unlocked") {
                if (const auto* unlocked = std::get_if<bool>(&value.value); unlocked != nullptr && *unlocked)
                    progress.unlocked.insert(entity.key);
            }
        }
    }
    return progress;
}

void CheckNotBehind(const Progress& before, const Progress& now, const std::string& which) {
    if (now.level < before.level)
        Fail(which + " is back at level " + std::to_string(now.level) + " after " +
             std::to_string(before.level));
    for (const std::string& id : before.unlocked) {
        if (now.unlocked.count(id) == 0)
            Fail(which + " has " + id + " locked again");
    }
}

// No number is out of place: every one finite (the writer spells infinities and NaN as strings), and no
// currency's amount negative.
void CheckNumbers(const crownfield::SaveData& record, const std::string& which) {
    for (const auto& entity : record.entities) {
        for (const auto& value : entity.value.data) {
            const std::string where = which + ": " + entity.key + "." + value.key;
            double number = 0.0;
            if (const auto* real = std::get_if<double>(&value.value))
                number = *real;
            else if (const auto* whole = std::get_if<std::int64_t>(&value.value))
                number = static_cast<double>(*whole);
            else if (const auto* text = std::get_if<std::string>(&value.value);
                     text != nullptr && (*text == "NaN" || text->ends_with("Infinity")))
                Fail(where + " is " + *text);
            if (!std::isfinite(number))
                Fail(where + " is not finite");
            if (value.key.ends_with("_amount") && number < 0.0)
                Fail(where + " is negative");
        }
    }
}

crownfield::SaveData ReadWholeRecord(const fs::path& path, const std::string& which) {
    if (!fs::exists(path))
        Fail(which + " is missing");
    crownfield::SaveData record;
    const crownfield::RecordReadResult read = crownfield::ReadRecordJson(ReadFile(path), record);
    if (!read.readable)
        Fail(which + " does not read: " + read.error);
    if (read.dropped != 0)
        Fail(which + " lost " + std::to_string(read.dropped) + " part(s) on reading");
    CheckNumbers(record, which);
    return record;
}

void CheckHolds(const Shape& reference, const crownfield::SaveData& record, const std::string& which) {
    const Shape shape = ShapeOf(record);
    for (const auto& [id, keys] : reference) {
        const auto found = shape.find(id);
        if (found == shape.end())
            Fail(which + " has no entry " + id);
        for (const std::string& key : keys) {
            if (found->second.count(key) == 0)
                Fail(which + ": entry " + id + " has no " + key);
        }
    }
}

// Nothing was ever damaged, so nothing may have been kept aside; of the temporary files only those of
// writes a kill interrupted may be there, one per file at most. Returns how many there are.
int CheckFolder(const fs::path& folder) {
    int temporaryFiles = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos || name.find(".damaged-") != std::string::npos)
            Fail("a file was kept aside as damaged: " + name);
        if (name.ends_with(".tmp"))
            ++temporaryFiles;
    }
    if (temporaryFiles > kAtomicallyWrittenFiles)
        Fail(std::to_string(temporaryFiles) + " temporary files piled up");
    return temporaryFiles;
}

// What the run said about its load and its frames.
void CheckTheRunWasClean(RunLog& run) {
    for (const char* complaint : {"unreadable", "part(s) on loading", "could not be kept", "[Invariant]",
                                  "loaded the backup", "failed to write"}) {
        if (run.Said().find(complaint) != std::string::npos)
            Fail(std::string("the game complained: ") + complaint + "\n" + run.Said());
    }
}

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail(flag + " needs a value");
            return argv[++i];
        };
        if (flag == "--game")
            options.game = next();
        else if (flag == "--kills")
            options.kills = std::stoi(next());
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(std::stoul(next()));
        else if (flag == "--folder")
            options.folder = next();
        else if (flag == "--") {
            options.extra.assign(argv + i + 1, argv + argc);
            break;
        } else
            Fail("unknown option " + flag);
    }
    if (options.game.empty() || options.kills <= 0)
        Fail("usage: crash_consistency --game <crownfield> --kills N [--seed S] [--folder DIR] [-- flags]");
    return options;
}

// The kills and what they saw, for the closing line.
struct Tally {
    int kills = 0;
    int killsDuringWrites = 0;
    std::size_t saves = 0;
    int newGames = 1;
};

class CrashConsistency {
public:
    explicit CrashConsistency(Options options)
        : options_(std::move(options)),
          random_(options_.seed),
          log_(options_.folder / kLog),
          temporary_(options_.folder / (std::string(kRecord) + ".tmp")) {}

    void Run() {
        while (tally_.kills < options_.kills) {
            if (!KillOneRun())
                StartANewGame();
        }
        LastRun();
        std::printf("kills: %d, of them during a write: %d; saves seen: %zu; games: %d; every record whole\n",
                    tally_.kills, tally_.killsDuringWrites, tally_.saves, tally_.newGames);
    }

private:
    // Starts the game, kills it during a save and checks what it left. False when the game ended by
    // itself first: the autoplay player had nothing left to do.
    bool KillOneRun() {
        RunLog run(log_);
        GameProcess game(options_, {"--seconds", "1000000"});
        // The first save of a run tells that it loaded and runs its frames.
        if (!WaitFor(game, "a first save", [&] { return run.Saves() >= 1; }))
            return EndedByItself(game, run);
        const bool duringAWrite = tally_.kills % 2 == 0;
        if (!(duringAWrite ? WaitForAMomentOfAWrite(game) : WaitForAMomentAfterSaves(game, run)))
            return EndedByItself(game, run);
        if (fs::exists(temporary_))
            ++tally_.killsDuringWrites;
        game.Kill();
        ++tally_.kills;
        tally_.saves += run.Saves();
        CheckAfterKill(run, "after kill " + std::to_string(tally_.kills));
        return true;
    }

    // The temporary file lives from the start of a write to its rename. One write shows how long that
    // takes on this disk now; the kill falls at a random moment of the next one: in the temporary file,
    // its sync, the rename, the backup's link, or just after.
    bool WaitForAMomentOfAWrite(GameProcess& game) {
        const auto writing = [&] { return fs::exists(temporary_); };
        if (!WaitFor(game, "a write under way", writing))
            return false;
        const auto began = Clock::now();
        if (!WaitFor(game, "the write to end", [&] { return !writing(); }))
            return false;
        const auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
        if (!WaitFor(game, "the next write", writing))
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % (lasted.count() * 5 / 4 + 1)));
        return !game.HasEnded();
    }

    bool WaitForAMomentAfterSaves(GameProcess& game, RunLog& run) {
        const std::size_t saves = 1 + random_() % 3;
        if (!WaitFor(game, std::to_string(saves) + " saves", [&] { return run.Saves() >= saves; }))
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % 20000));
        return !game.HasEnded();
    }

    // A game that ends by itself has played everything there is: fine once it has got somewhere, and its
    // record must be as whole as after a kill.
    bool EndedByItself(GameProcess& game, RunLog& run) {
        if (!game.EndedNormally())
            Fail("the game ended abnormally\n" + run.Said());
        if (tally_.kills == killsAtNewGame_)
            Fail("a new game ended before it could be killed once\n" + run.Said());
        tally_.saves += run.Saves();
        CheckAfterKill(run, "after the game ended by itself");
        return false;
    }

    void StartANewGame() {
        for (const auto& entry : fs::directory_iterator(options_.folder))
            fs::remove_all(entry.path());
        reference_.clear();
        progress_ = {};
        killsAtNewGame_ = tally_.kills;
        ++tally_.newGames;
    }

    // The record holds at least what the last one checked held; the backup, one save older, too: the run
    // loaded that record and saved before it ended.
    void CheckAfterKill(RunLog& run, const std::string& when) {
        CheckTheRunWasClean(run);
        const crownfield::SaveData record = ReadWholeRecord(options_.folder / kRecord, "the record " + when);
        CheckHolds(reference_, record, "the record " + when);
        const Progress progress = ProgressOf(record);
        CheckNotBehind(progress_, progress, "the record " + when);
        if (fs::exists(options_.folder / kBackup)) {
            const crownfield::SaveData backup =
                ReadWholeRecord(options_.folder / kBackup, "the backup " + when);
            CheckHolds(reference_, backup, "the backup " + when);
            CheckNotBehind(progress_, ProgressOf(backup), "the backup " + when);
        }
        Widen(reference_, ShapeOf(record));
        progress_ = progress;
        CheckFolder(options_.folder);
    }

    // A last run that ends by itself loads the record once more and leaves no temporary file.
    void LastRun() {
        RunLog run(log_);
        GameProcess last(options_, {"--seconds", "5"});
        last.WaitForExit();
        if (!last.EndedNormally())
            Fail("the last run did not end normally\n" + run.Said());
        CheckTheRunWasClean(run);
        const crownfield::SaveData record = ReadWholeRecord(options_.folder / kRecord, "the last record");
        CheckHolds(reference_, record, "the last record");
        CheckNotBehind(progress_, ProgressOf(record), "the last record");
        if (CheckFolder(options_.folder) != 0)
            Fail("a temporary file outlived a run that ended normally");
    }

    Options options_;
    std::mt19937 random_;
    fs::path log_;
    fs::path temporary_;
    Shape reference_;
    Progress progress_;
    Tally tally_;
    int killsAtNewGame_ = 0;  // the kills before the game now played began
};

}  // namespace

int main(int argc, char** argv) {
    Options options = ReadOptions(argc, argv);
    std::string scratch;
    if (options.folder.empty()) {
        scratch = (fs::temp_directory_path() / "crownfield-crash-XXXXXX").string();
        if (mkdtemp(scratch.data()) == nullptr)
            Fail("cannot make a folder for the game's data");
        options.folder = scratch;
    }
    CrashConsistency(options).Run();
    if (!scratch.empty())
        fs::remove_all(scratch);
    return 0;
}
