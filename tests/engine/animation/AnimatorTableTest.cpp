/*
 * Checks the way from animation table text to a usable AnimatorController at three levels.
 * ReadAnimatorTableText turns JSON into either a controller or a list of errors with their paths,
 * LoadAnimatorController adds the file and the log, and AnimatorControllerLibrary adds lookup by
 * table name and reuse of earlier results. The reader hands problems back to its caller, while the
 * loader and the library log them and still return a controller with one looping Idle state. The
 * motion names a table may use come from the MotionLibrary passed in, which has a test of its own
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnimationTestScene.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/AnimatorTableReader.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine::animation {
namespace {

// Reads the table with the test motions and returns its errors as text, so that a test can compare
// whole lists. On the way it checks the reader's either-or rule for the given input: the
// controller is null exactly when there are errors, so a half-read table can't slip through.
std::vector<std::string> ErrorsOf(std::string_view json) {
    AnimatorTableRead read = ReadAnimatorTableText(json, "test", TestMotions());
    EXPECT_EQ(read.controller == nullptr, !read.errors.empty()) << json;
    std::vector<std::string> errors;
    for (const AnimatorTableError& error : read.errors)
        errors.push_back(error.ToString());
    return errors;
}

// Both views point at string literals, which outlive the test, so no copies are needed.
struct BadTable {
    std::string_view json;
    std::string_view error;
};

TEST(AnimatorTable, EachProblemIsReportedWithItsPath) {
    // Each table has a single fault and expects a single message, with array positions counted
    // from 0. Three numbers sit at the limits of their types. The event's int 4294967296 is 2^32,
    // too big for 32 bits, so it is refused like 1.5 is. The length 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38, so the length check reports it. 1e309 is too big
    // even for a double, so the JSON parser fails first and the path is (root) instead of
    // states[0].length.
    const std::vector<BadTable> cases = {
        {R"([])", "(root): expected an object"},
        {R"({})", "states: missing"},
        {R"({"states": []})", "states: expected a non-empty array"},
        {R"({"states": [{"name": "Idle", "length": 1}], "speed": 2})", "speed: unknown field"},
        {R"({"states": [{"name": "Idle"}]})", "states[0].length: missing"},
        {R"({"states": [{"name": "Idle", "length": 1, "lenght": 1}]})", "states[0].lenght: unknown field"},
        {R"({"states": [{"length": 1}]})", "states[0].name: missing"},
        {R"({"states": [{"name": "", "length": 1}]})", "states[0].name: expected a non-empty string"},
        {R"({"states": ["Idle"]})", "states[0]: expected an object"},
        {R"({"states": [{"name": "Idle", "length": 1}, {"name": "Idle", "length": 2}]})",
         "states[1].name: 'Idle' is declared twice (first at states[0].name)"},
        {R"({"states": [{"name": "any", "length": 1}]})",
         "states[0].name: 'any' stands for every state in transitions and cannot name one"},
        {R"({"states": [{"name": "Idle", "length": 0}]})",
         "states[0].length: expected a number of seconds, at least 0.01"},
        {R"({"states": [{"name": "Idle", "length": "long"}]})",
         "states[0].length: expected a number of seconds, at least 0.01"},
        {R"({"states": [{"name": "Idle", "length": 1, "loop": "yes"}]})",
         "states[0].loop: expected true or false"},
        {R"({"states": [{"name": "Idle", "length": 1, "next": "Idle"}]})",
         "states[0].next: a looping clip never ends, so it has no next state"},
        {R"({"states": [{"name": "Attack", "length": 1, "loop": false, "next": "Gone"}]})",
         "states[0].next: no state 'Gone'"},
        {R"({"states": [{"name": "Idle", "length": 1, "motion": "dance"}]})",
         "states[0].motion: no motion 'dance' is registered (registered: idle, walk, reach)"},
        {R"({"states": [{"name": "Idle", "length": 1, "motion": 3}]})",
         "states[0].motion: expected a non-empty string"},
        {R"({"states": [{"name": "Walk", "length": 1, "speedParameter": "WalkingSpeed"}]})",
         "states[0].speedParameter: no parameter 'WalkingSpeed'"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1,
             "events": [{"time": 1.5, "operation": "Harvest"}]}]})",
         "states[2].events[0].time: expected a number between 0 and 1"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": -0.1, "operation": "Harvest"}]}]})",
         "states[0].events[0].time: expected a number between 0 and 1"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": "half", "operation": "Harvest"}]}]})",
         "states[0].events[0].time: expected a number between 0 and 1"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})",
         "states[0].events[0].operation: missing"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "PlayEffect", "int": 1.5}]}]})",
         "states[0].events[0].int: expected a whole number"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "PlayEffect", "int": "1000"}]}]})",
         "states[0].events[0].int: expected a whole number"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "PlayEffect", "int": 4294967296}]}]})",
         "states[0].events[0].int: expected a whole number"},
        {R"({"states": [{"name": "A", "length": 1, "events": {"time": 0.5}}]})",
         "states[0].events: expected an array"},
        {R"({"parameters": [{"name": "Speed", "type": "number"}], "states": [{"name": "A", "length": 1}]})",
         R"(parameters[0].type: expected "float" or "trigger")"},
        {R"({"parameters": [{"name": "Speed", "type": "float", "default": "fast"}], "states": [{"name": "A", "length": 1}]})",
         "parameters[0].default: expected a number"},
        {R"({"parameters": [{"name": "Go", "type": "trigger", "default": 1}], "states": [{"name": "A", "length": 1}]})",
         "parameters[0].default: a trigger starts unset and has no default"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Go", "type": "float"}], "states": [{"name": "A", "length": 1}]})",
         "parameters[1].name: 'Go' is declared twice (first at parameters[0].name)"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "B", "when": "Speed > 1"}]})",
         "transitions[0].to: no state 'B'"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"to": "A", "trigger": "Go"}]})",
         "transitions[0].from: missing"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "any", "to": "A", "trigger": "Speed"}]})",
         "transitions[0].trigger: 'Speed' is a float parameter, not a trigger"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "any", "to": "A", "when": "Go > 0"}]})",
         "transitions[0].when: 'Go' is a trigger, not a float parameter"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "any", "to": "A", "when": "Speed is high"}]})",
         R"(transitions[0].when: expected a condition like "Speed > 0.1")"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "any", "to": "A", "when": ["Speed > 1", "Sped < 2"]}]})",
         "transitions[0].when[1]: no parameter 'Sped'"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "any", "to": "A"}]})",
         R"(transitions[0]: expected a "trigger" or a "when" condition)"},
        {R"({"defaultState": "Walk", "states": [{"name": "Idle", "length": 1}]})",
         "defaultState: no state 'Walk'"},
        {R"({"states": [{"name": "Idle", "length": 1e39}]})",
         "states[0].length: expected a number of seconds, at least 0.01"},
        {R"({"states": [{"name": "Idle", "length": 1e309}]})",
         "(root): not valid JSON: number overflow parsing '1e309'"},
    };
    // The whole list is compared, not just its first entry, so a fault that sets off a second,
    // follow-on message fails here too. The table is printed with the failure because the cases
    // share this one assertion.
    for (const BadTable& testCase : cases)
        EXPECT_EQ(ErrorsOf(testCase.json), (std::vector<std::string>{std::string(testCase.error)}))
            << testCase.json;
}

// One reading gathers the problems of parameters, states and transitions instead of stopping at
// the first. Speed has a bad type here, yet the condition "Speed > 0.1" adds no fifth line, so the
// reader has to remember a declared name even when its entry is broken.
TEST(AnimatorTable, AllProblemsOfATableAreReportedInFileOrder) {
    EXPECT_EQ(ErrorsOf(R"({
      "parameters": [{"name": "Speed", "type": "floot"}],
      "states": [
        {"name": "Idle", "length": -1},
        {"name": "Walk", "length": 1, "events": [{"time": 2, "operation": "Step"}]}
      ],
      "transitions": [{"from": "Idle", "when": "Speed > 0.1", "to": "Run"}]
    })"),
              (std::vector<std::string>{
                  R"(parameters[0].type: expected "float" or "trigger")",
                  "states[0].length: expected a number of seconds, at least 0.01",
                  "states[1].events[0].time: expected a number between 0 and 1",
                  "transitions[0].to: no state 'Run'",
              }))
        << "a parameter whose own entry is broken is not reported again where it is used";
}

TEST(AnimatorTable, TextThatIsNotJsonSaysWhere) {
    // The stray comma stands on the second line of the text, which is the line the message has to
    // name.
    std::vector<std::string> errors = ErrorsOf("{\n  \"states\": [,]\n}");
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    // The column and the parser's own wording after it are left open.
    EXPECT_EQ(errors[0].rfind("(root): not valid JSON: parse error at line 2, column ", 0), 0u) << errors[0];
}

// The table is written in an awkward order on purpose of the checks below: the default state is
// not the first one, the events run backwards in time, and the any-state transition comes last. A
// reader that merely copied the file's order would fail.
TEST(AnimatorTable, AGoodTableBecomesAController) {
    AnimatorTableRead read = ReadAnimatorTableText(R"({
      "defaultState": "Idle",
      "parameters": [{"name": "WalkingSpeed", "type": "float", "default": 1.25}, {"name": "Attack", "type": "trigger"}],
      "states": [
        {"name": "Attack", "length": 0.6, "loop": false, "next": "Idle", "motion": "reach",
         "events": [{"time": 0.9, "operation": "Done"}, {"time": 0.5, "operation": "Attack"}]},
        {"name": "Idle", "length": 2},
        {"name": "Walk", "length": 0.8, "motion": "walk", "speedParameter": "WalkingSpeed"}
      ],
      "transitions": [
        {"from": "Idle", "when": "WalkingSpeed > 5", "to": "Walk"},
        {"from": "any", "trigger": "Attack", "to": "Attack"}
      ]
    })",
                                                   "hero", TestMotions());
    // This has to stop the test on failure, since the controller is null when there are errors and
    // is dereferenced next. The message is built only when the check fails, so front() is not
    // called on an empty list.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().ToString();
    const AnimatorController& controller = *read.controller;
    EXPECT_EQ(controller.Name(), "hero");
    // Idle is the second state in the table, so this passes only if "defaultState" is followed
    // rather than the first state taken.
    EXPECT_EQ(controller.State(controller.DefaultState()).name, "Idle");

    // States keep their order from the table, so Attack is 0, Idle is 1 and Walk is 2.
    const AnimatorState& attack = controller.State(0);
    EXPECT_FLOAT_EQ(attack.length, 0.6f);
    EXPECT_FALSE(attack.loop);
    // "next" is stored as a state index, not as a name. Idle is declared after Attack, so the name
    // must be resolved once the whole list of states is known.
    EXPECT_EQ(attack.next, controller.FindState("Idle"));
    EXPECT_EQ(attack.motion.name, "reach");
    EXPECT_EQ(attack.motion.pose, &ReachMotion) << "the motion registered under the name";
    ASSERT_EQ(attack.events.size(), 2u);
    // The table lists time 0.9 before 0.5, so the entry for 0.5 has to move to the front.
    EXPECT_EQ(attack.events[0].operation, "Attack") << "events are kept in time order";

    const AnimatorState& walk = controller.State(2);
    EXPECT_TRUE(walk.loop) << "clips loop unless told otherwise";
    EXPECT_EQ(walk.speedParameter, controller.FindParameter("WalkingSpeed"));
    EXPECT_EQ(controller.State(1).motion.pose, &IdleMotion) << "a state without a motion stands idle";
    EXPECT_FLOAT_EQ(controller.Parameters()[0].defaultValue, 1.25f);

    ASSERT_EQ(controller.Transitions().size(), 2u);
    // The any-state transition is second in the table but first here, and it is recognised by its
    // empty "from". Transitions are therefore not kept in plain file order, which matters to code
    // that indexes them.
    EXPECT_FALSE(controller.Transitions()[0].from.has_value()) << "any-state transitions are checked first";
}

// Gives a test table files on disk. The fixture is built anew for each test, so a table written by
// one test is not carried over in folder_ to the next.
class AnimatorTableFiles : public ::testing::Test {
protected:
    // The stream is a temporary that is destroyed at the end of its statement, which flushes and
    // closes the file. The text is therefore on disk before the path is returned and a loader
    // opens it.
    std::filesystem::path Write(const std::string& name, std::string_view text) {
        std::filesystem::path file = folder_ / name;
        std::ofstream(file) << text;
        return file;
    }

    static void ExpectMinimal(const AnimatorController& controller) {
        ASSERT_EQ(controller.States().size(), 1u);
        EXPECT_EQ(controller.States()[0].name, "Idle");
        EXPECT_TRUE(controller.States()[0].loop);
    }

    TempFolder folder_;
};

TEST_F(AnimatorTableFiles, AMissingTableFallsBackToOneIdleStateWithALogLine) {
    LogCapture log;
    auto controller = LoadAnimatorController(folder_ / "hero.json", TestMotions());
    ExpectMinimal(*controller);
    // The reason and the fallback share one line for a missing file, unlike a broken table, which
    // gets a line for each problem and then a summary.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "animation table " + (folder_ / "hero.json").string() +
                                          ": cannot open the file; using a single looping 'Idle' state"));
}

TEST_F(AnimatorTableFiles, ABrokenTableLogsEachProblemAndFallsBack) {
    std::filesystem::path file =
        Write("worker.json", R"({"states": [{"name": "Idle", "length": 0, "loop": 1}]})");
    LogCapture log;
    auto controller = LoadAnimatorController(file, TestMotions());
    ExpectMinimal(*controller);
    std::string prefix = "animation table " + file.string() + ": ";
    // The text looked for leaves out the end of the message, ", at least 0.01", because Contains
    // accepts a part of a line.
    EXPECT_TRUE(log.Contains(LogLevel::Error, prefix + "states[0].length: expected a number of seconds"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, prefix + "states[0].loop: expected true or false"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, prefix + "2 errors; using a single looping 'Idle' state"));
}

// A table may name only what the game registered; the same table loads once its motion is registered.
TEST_F(AnimatorTableFiles, AMotionThatIsNotRegisteredStopsTheTableWithItsPlace) {
    // The first state uses a registered motion and would load by itself. One unknown name in the
    // second state is enough to refuse the whole table, so the result is the single Idle state and
    // not a table with one state missing.
    std::filesystem::path file = Write("dancer.json", R"({"states": [
        {"name": "Idle", "length": 1, "motion": "reach"}, {"name": "Dance", "length": 1, "motion": "dance"}]})");
    {
        // The inner scope ends this capture before the second load, which gets a capture of its
        // own and must count no errors.
        LogCapture log;
        ExpectMinimal(*LoadAnimatorController(file, TestMotions()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "animation table " + file.string() +
                                                      ": states[1].motion: no motion 'dance' is registered"));
    }
    // The new motion goes into a separate library object. The file on disk stays as it was, so the
    // different outcome comes from the registration alone.
    MotionLibrary withDance = TestMotions();
    withDance.Register("dance", WalkMotion);
    LogCapture log;
    auto controller = LoadAnimatorController(file, withDance);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_EQ(controller->States().size(), 2u);
    EXPECT_EQ(controller->State(0).motion.pose, &ReachMotion);
    EXPECT_EQ(controller->State(1).motion.pose, &WalkMotion);
}

TEST(MotionLibrary, RegistersReplacesAndRefusesWhatCannotBePlayed) {
    MotionLibrary motions;
    // An empty library still yields a word, which keeps a message such as "(registered: ...)"
    // readable.
    EXPECT_EQ(motions.NameList(), "none");
    EXPECT_EQ(motions.Find("walk"), nullptr);

    motions.Register("walk", WalkMotion);
    motions.Register("reach", ReachMotion);
    motions.Register("walk", IdleMotion);
    ASSERT_NE(motions.Find("walk"), nullptr);
    EXPECT_EQ(motions.Find("walk")->pose, &IdleMotion) << "registering a name again replaces its motion";
    EXPECT_EQ(motions.Find("Walk"), nullptr) << "names are case-sensitive";
    // Names are listed in the order of their first registration, not alphabetically, and replacing
    // "walk" kept its place in front.
    EXPECT_EQ(motions.NameList(), "walk, reach");

    LogCapture log;
    // An empty name and a null motion are each refused with an error and leave the library
    // unchanged. A caller therefore finds nothing under "float" instead of an entry whose pose
    // can't be called.
    motions.Register("", WalkMotion);
    motions.Register("float", nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(motions.Find("float"), nullptr);
    EXPECT_EQ(motions.NameList(), "walk, reach");
}

// Get takes the table's name without folder or extension: "soldier" stands for soldier.json in the
// library's folder. The second call must return the same controller object, so callers that ask
// for one name share it.
TEST_F(AnimatorTableFiles, TheLibraryReadsEachTableOnce) {
    Write("soldier.json",
          R"({"states": [{"name": "Idle", "length": 1}, {"name": "Attack", "length": 0.5}]})");
    AnimatorControllerLibrary library(folder_.Path(), TestMotions());
    auto first = library.Get("soldier");
    EXPECT_EQ(first, library.Get("soldier"));
    EXPECT_EQ(first->States().size(), 2u);

    LogCapture log;
    // The failed lookup is remembered as well: two calls for "missing" add one error, and
    // "../soldier" adds the other, which makes 2. The name with a path in it is refused by its own
    // message, yet the caller still gets the minimal controller to work with.
    library.Get("missing");
    library.Get("missing");
    ExpectMinimal(*library.Get("../soldier"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "each bad name is reported once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'../soldier': not a table name"));
}

}  // namespace
}  // namespace engine::animation
