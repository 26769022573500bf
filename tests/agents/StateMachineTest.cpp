#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agents/StateMachine.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"

namespace crownfield {
namespace {

// What the states of the tests did, in order ("Walk enter", "Walk update", "Walk exit"). Outside every
// object, so it still reads after the agent is gone.
std::vector<std::string> journal;

template <char Name>
class Recorded : public State {
public:
    static std::string Line(const char* what) { return std::string(1, Name) + " " + what; }

    void EnterState() override { journal.push_back(Line("enter")); }
    void UpdateState() override { journal.push_back(Line("update")); }
    void ExitState() override { journal.push_back(Line("exit")); }
};
using Walk = Recorded<'W'>;
using Rest = Recorded<'R'>;

// Asks for another change while it is being entered, which a machine must drop.
class Restless : public State {
public:
    void EnterState() override {
        journal.push_back("Restless enter");
        GetObject().GetComponent<StateMachine>()->ChangeState<Rest>();
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    // Journal lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        lines.swap(journal);
        return lines;
    }
    void StepSeconds(float seconds) { support::StepSeconds(engine, seconds); }
    void WithEnterDelay(float seconds) {
        auto transition = std::make_shared<StateTransition>();
        transition->enterDelay = seconds;
        machine.SetStateTransition(transition);
    }

    engine::Engine engine;
    engine::SceneObject& agent = engine.GetWorld().CreateObject("Agent");
    StateMachine& machine = agent.AddComponent<StateMachine>();
};

TEST_F(StateMachineTest, WithoutAPauseEachChangeExitsEntersAndCompletesAtOnce) {
    EXPECT_EQ(agent.GetComponent<Walk>(), nullptr);
    machine.ChangeState<Walk>();
    ASSERT_NE(agent.GetComponent<Walk>(), nullptr) << "the first request adds the state";
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Walk>());
    machine.ChangeState<Rest>();  // the same frame: the first change is complete, so this one is taken
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Rest>());
    machine.ChangeState<Rest>();  // the current state again: nothing
    EXPECT_EQ(Take(), (std::vector<std::string>{"W enter", "W exit", "R enter"}));
    EXPECT_EQ(agent.GetComponents<Rest>().size(), 1u) << "one state of each type";

    machine.SetCurrentState(nullptr);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.SetCurrentState(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R exit"}));
}

TEST_F(StateMachineTest, OnlyTheCurrentStateIsUpdatedAndADestroyedOneNoMore) {
    machine.GetState<Rest>();
    machine.ChangeState<Walk>();
    Take();
    engine.Step(support::kFrame);
    engine.Step(support::kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W update", "W update"}));

    engine.GetWorld().Destroy(machine.GetState<Walk>());
    engine.Step(support::kFrame);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(Take().empty());
    machine.ChangeState<Rest>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"R enter"})) << "a destroyed state counts as absent";
}

// The pause is real time: at ten times the game speed the entry still comes two seconds after the
// exit, and the machine reports the old state and takes no requests until then.
TEST_F(StateMachineTest, APausedChangeEntersAfterItsRealSecondsWhateverTheGameSpeed) {
    WithEnterDelay(2.0f);
    engine.Tweens().SetTimeScale(10.0f);
    machine.ChangeState<Walk>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"W enter"})) << "a first change has nothing to pause after";

    machine.ChangeState<Rest>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"W exit"}));
    machine.ChangeState<Walk>();
    machine.SetCurrentState(nullptr);
    StepSeconds(1.9f);
    EXPECT_TRUE(machine.InTransition());
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Walk>());
    EXPECT_TRUE(Take().empty()) << "requests during the pause are dropped; no state is updated";

    StepSeconds(0.2f);
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Rest>());
    EXPECT_FALSE(machine.InTransition());
    const std::vector<std::string> lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "R enter");
}

TEST_F(StateMachineTest, AChangeAskedForInsideAnEntryIsDropped) {
    machine.ChangeState<Restless>();
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Restless>());
    engine.Step(support::kFrame);
    EXPECT_EQ(machine.CurrentState(), agent.GetComponent<Restless>());
    EXPECT_EQ(Take(), (std::vector<std::string>{"Restless enter"}));
}

// A pending entry belongs to its machine: an agent destroyed during the pause enters nothing and the
// change's completion never runs on it; a target state destroyed alone is skipped, and the machine
// finishes the change so that it takes requests again.
TEST_F(StateMachineTest, APendingEntryEndsWithItsMachineAndSkipsAStateThatWent) {
    WithEnterDelay(1.0f);
    machine.ChangeState<Walk>();
    machine.ChangeState<Rest>();
    Take();
    engine.GetWorld().Destroy(machine.GetState<Rest>());
    StepSeconds(1.5f);
    EXPECT_TRUE(Take().empty()) << "the destroyed state is not entered";
    EXPECT_FALSE(machine.InTransition());
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.ChangeState<Walk>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"W enter"}));

    machine.ChangeState<Rest>();
    Take();
    engine.GetWorld().Destroy(agent);
    StepSeconds(1.5f);
    EXPECT_TRUE(Take().empty()) << "nothing runs on the destroyed agent";
}

}  // namespace
}  // namespace crownfield
