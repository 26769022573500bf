/*
 * Runs small scenes step by step and compares the journal of trigger enters and exits with the
 * exact lines expected, their order included. Between calls of Frame() the tests move, resize,
 * reparent, switch off or destroy volumes, and moves and switches must show up at the next step
 * and not before. Listeners added by the tests run during delivery, where some of them disable or
 * destroy a volume that is still part of the reports. Parameterised tests repeat one scenario over
 * the ways to switch or destroy a volume and over the kinds of pair.
 */
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/core/Handle.h"
#include "engine/physics/CharacterMover.h"

namespace engine::physics::test {
namespace {

using TriggerReports = PhysicsScene;

TEST_F(TriggerReports, EnterAndLeaveReachBothSidesOfEachPairAfterTheStep) {
    Sphere("Zone", {0, 0, 0}, 1.0f);
    SphereVolume& hero = Sphere("Hero", {3, 0, 0}, 0.5f, /*isTrigger=*/false);
    std::vector<std::string> heroEvents;
    hero.onTriggerEnter.AddListener(
        [&](TriggerVolume& other) { heroEvents.push_back("+" + other.GetObject().GetName()); });
    hero.onTriggerExit.AddListener(
        [&](TriggerVolume& other) { heroEvents.push_back("-" + other.GetObject().GetName()); });
    Frame();
    EXPECT_TRUE(TakeJournal().empty());

    // The radii add up to 1.0 + 0.5 = 1.5, so a distance of 1.2 overlaps, while 1.6 further down
    // is just outside.
    hero.GetTransform().SetPosition({1.2f, 0, 0});
    EXPECT_TRUE(TakeJournal().empty()) << "nothing is reported before the step";
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Hero", "Hero enter Zone"}));
    Frame();
    EXPECT_TRUE(TakeJournal().empty()) << "a pair that stays is reported once";

    hero.GetTransform().SetPosition({1.6f, 0, 0});
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Hero", "Hero exit Zone"}));
    EXPECT_EQ(heroEvents, (std::vector<std::string>{"+Zone", "-Zone"}));
}

TEST_F(TriggerReports, LeavesComeBeforeEntersWithinAStep) {
    Sphere("Left", {-5, 0, 0}, 1.0f);
    Sphere("Right", {5, 0, 0}, 1.0f);
    SphereVolume& hero = Sphere("Hero", {-5, 0, 0}, 0.5f, false);
    Frame();
    // The hero starts inside Left; those enters are dropped so that the next comparison holds the
    // jump alone.
    TakeJournal();

    // One jump of 10 units ends the pair with Left and begins the pair with Right in the same
    // step. Both sides of the old pair must be told before either side of the new one.
    hero.GetTransform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Left exit Hero", "Hero exit Left", "Right enter Hero", "Hero enter Right"}));
}

TEST_F(TriggerReports, AStepsReportsAreBufferedSoListenersCannotChangeWhatTheStepFound) {
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    SphereVolume& first = Sphere("First", {-0.5f, 0, 0}, 0.2f, false);
    SphereVolume& second = Sphere("Second", {0.5f, 0, 0}, 0.2f, false);
    // The listener disables Second while the reports are being delivered. The step had already
    // found both pairs, so all four lines are still expected, even the one that Second itself
    // hears after it was switched off. First and Second make no pair with each other, as they are
    // 1.0 apart with radii of 0.2.
    zone.onTriggerEnter.AddListener([&](TriggerVolume& other) {
        if (&other == &first)
            second.SetEnabled(false);
    });

    Frame();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Zone enter First", "Zone enter Second", "First enter Zone", "Second enter Zone"}));
    EXPECT_TRUE(TakeJournal().empty());
    // The disabling counts from this step on, so Second's pair ends now and First's stays.
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Second", "Second exit Zone"}));
}

// The world keeps a volume's pairs by where it stores the volume, and a place freed is given to the next
// volume: the newcomer's pairs are its own, none inherited.
TEST_F(TriggerReports, AVolumeInThePlaceOfOneThatLeftHasPairsOfItsOwn) {
    Sphere("Zone", {0, 0, 0}, 1.0f);
    SphereVolume& first = Sphere("First", {0.5f, 0, 0}, 0.5f, false);
    Frame();
    ASSERT_EQ(TakeJournal(), (Journal{"Zone enter First", "First enter Zone"}));

    // Switching First off before Second is created frees its place in time for the newcomer. The
    // exits must still name First, although Second may already be stored there.
    first.SetEnabled(false);
    Sphere("Second", {0.5f, 0, 0}, 0.5f, false);
    Frame();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Zone exit First", "First exit Zone", "Zone enter Second", "Second enter Zone"}));
    // First's exit was reported when it was disabled, so destroying its object has nothing left to
    // tell.
    GetWorld().Destroy(first.GetObject());
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
}

struct SwitchCase {
    const char* name;
    // Gets both the object and the volume, so that a row can act on the component, on its object
    // or on the object's parent.
    std::function<void(SceneObject& hero, SphereVolume& volume, bool on)> switchHero;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class SwitchingAVolume : public PhysicsScene, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingAVolume, OffReportsLeaveAndOnWhileOverlappingReportsEnter) {
    Sphere("Zone", {0, 0, 0}, 1.0f);
    // Gives the hero a parent for the row that deactivates one. It sits at the origin, so the
    // hero's local and world positions are the same.
    SceneObject& holder = Spawn("Holder", {0, 0, 0});
    SphereVolume& volume = Sphere("Hero", {0.5f, 0, 0}, 0.5f, false, &holder);
    SceneObject& hero = volume.GetObject();
    Frame();
    ASSERT_EQ(TakeJournal(), (Journal{"Zone enter Hero", "Hero enter Zone"}));

    GetParam().switchHero(hero, volume, false);
    EXPECT_TRUE(TakeJournal().empty()) << "the leave waits for the step";
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Hero", "Hero exit Zone"}));
    Frame();
    EXPECT_TRUE(TakeJournal().empty());

    GetParam().switchHero(hero, volume, true);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Hero", "Hero enter Zone"}));

    // Off and on again between two steps: the pair leaves, then enters.
    GetParam().switchHero(hero, volume, false);
    GetParam().switchHero(hero, volume, true);
    // The spheres overlap at the step before and at this one. Comparing just those two states
    // would show no change, so the switching off has to be remembered even though it was undone
    // before the step.
    Frame();
    EXPECT_EQ(TakeJournal(),
              (Journal{"Zone exit Hero", "Hero exit Zone", "Zone enter Hero", "Hero enter Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchingAVolume,
    ::testing::Values(SwitchCase{"DisableTheVolume",
                                 [](SceneObject&, SphereVolume& v, bool on) { v.SetEnabled(on); }},
                      SwitchCase{"DeactivateItsObject",
                                 [](SceneObject& hero, SphereVolume&, bool on) { hero.SetActive(on); }},
                      SwitchCase{"DeactivateItsParent", [](SceneObject& hero, SphereVolume&,
                                                           bool on) { hero.GetParent()->SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroys an object or a component in its per-frame update, after the frame's physics step.
class DestroyInUpdate : public Component {
public:
    std::function<void()> destroy;

protected:
    void Update() override {
        // The function is cleared after its call, so later frames do not destroy the same thing
        // twice. The component sits on an object of its own and is not removed by what it
        // destroys.
        if (destroy) {
            destroy();
            destroy = nullptr;
        }
    }
};

struct DestroyCase {
    const char* name;
    bool duringUpdate;  // else between frames, before the next step
    bool componentOnly;
    bool destroyZone;  // else the hero
};

void PrintTo(const DestroyCase& c, std::ostream* out) {
    *out << c.name;
}

class DestroyingAVolume : public PhysicsScene, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyingAVolume, TellsTheOtherSideItLeftBeforeItGoesAway) {
    const DestroyCase& c = GetParam();
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    SphereVolume& hero = Sphere("Hero", {0.5f, 0, 0}, 0.5f, false);
    Frame();
    TakeJournal();

    SphereVolume& doomed = c.destroyZone ? zone : hero;
    bool doomedToldItLeft = false;
    doomed.onTriggerExit.AddListener([&](TriggerVolume&) { doomedToldItLeft = true; });
    // With componentOnly the object lives on without its volume, and the outcome must be the same
    // as when the whole object goes.
    auto destroy = [&world = GetWorld(), &doomed, componentOnly = c.componentOnly] {
        if (componentOnly) {
            world.Destroy(doomed);
        } else {
            world.Destroy(doomed.GetObject());
        }
    };
    // Destroying during the update comes after this frame's step, so the other side's exit has to
    // be delivered before the same Frame() returns. In the other rows the volume is gone before
    // the step begins. One Frame() covers both.
    if (c.duringUpdate) {
        Spawn("Destroyer", {}).AddComponent<DestroyInUpdate>().destroy = destroy;
    } else {
        destroy();
    }
    Frame();

    const Journal expected = c.destroyZone ? Journal{"Hero exit Zone"} : Journal{"Zone exit Hero"};
    EXPECT_EQ(TakeJournal(), expected);
    EXPECT_FALSE(doomedToldItLeft) << "a destroyed volume hears nothing more";
    // The counts show that the physics world dropped the volume and its pair, which a quiet
    // journal alone would not prove.
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyingAVolume,
                         ::testing::Values(DestroyCase{"HeroBetweenFrames", false, false, false},
                                           DestroyCase{"HeroDuringUpdate", true, false, false},
                                           DestroyCase{"HeroVolumeDuringUpdate", true, true, false},
                                           DestroyCase{"ZoneDuringUpdate", true, false, true},
                                           DestroyCase{"ZoneVolumeBetweenFrames", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerReports, AListenerMayDestroyTheOtherSideWhileItIsTold) {
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    Sphere("Coin", {0.2f, 0, 0}, 0.2f);
    zone.onTriggerEnter.AddListener([&](TriggerVolume& other) { GetWorld().Destroy(other.GetObject()); });
    Frame();
    // Enter and exit both come from a single Frame(): the pair ended by the listener does not wait
    // for another step to be reported.
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Coin", "Zone exit Coin"}))
        << "the coin's own report was due after the zone's, when the coin was already gone";
}

// `reported` is true when at least one side is a trigger and the volumes belong to different
// objects. The rows cover the four trigger combinations on two objects, then two triggers on one
// object.
struct PairKindCase {
    bool firstIsTrigger;
    bool secondIsTrigger;
    bool sameObject;
    bool reported;
};

void PrintTo(const PairKindCase& c, std::ostream* out) {
    *out << (c.firstIsTrigger ? "trigger" : "solid") << " and " << (c.secondIsTrigger ? "trigger" : "solid")
         << (c.sameObject ? " on one object" : "");
}

class PairKinds : public PhysicsScene, public ::testing::WithParamInterface<PairKindCase> {};

TEST_P(PairKinds, APairNeedsATriggerAndTwoObjects) {
    const PairKindCase& c = GetParam();
    SphereVolume& first = Sphere("First", {0, 0, 0}, 1.0f, c.firstIsTrigger);
    if (c.sameObject) {
        // Both volumes share one transform here and both are triggers in the row that uses this
        // branch, so it is the shared object that must keep them from being a pair.
        auto& second = first.GetObject().AddComponent<SphereVolume>();
        second.SetTrigger(c.secondIsTrigger);
    } else {
        Sphere("Second", {0.5f, 0, 0}, 1.0f, c.secondIsTrigger);
    }
    Frame();
    const Journal expected = c.reported ? Journal{"First enter Second", "Second enter First"} : Journal{};
    EXPECT_EQ(TakeJournal(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PairKinds,
                         ::testing::Values(PairKindCase{true, true, false, true},
                                           PairKindCase{true, false, false, true},
                                           PairKindCase{false, true, false, true},
                                           PairKindCase{false, false, false, false},
                                           PairKindCase{true, true, true, false}));

TEST_F(TriggerReports, ChangingTheShapeWhileOverlappingReportsTheChange) {
    SphereVolume& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    Sphere("Hero", {1.3f, 0, 0}, 0.5f, false);
    Frame();
    ASSERT_EQ(TakeJournal().size(), 2u);

    // The distance stays 1.3 throughout. Radii 1.0 + 0.5 = 1.5 reach that far and 0.5 + 0.5 = 1.0
    // do not; the scale of 2 below turns the zone's 0.5 back into 1.0, so the pair returns.
    zone.SetRadius(0.5f);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Hero", "Hero exit Zone"}));

    zone.GetTransform().SetLocalScale({2, 2, 2});
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone enter Hero", "Hero enter Zone"}))
        << "the radius follows the scale";

    zone.SetTrigger(false);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone exit Hero", "Hero exit Zone"}))
        << "two solid volumes are no pair";
}

TEST_F(TriggerReports, ReportsFollowTheObjectsDuringTheFrameLoop) {
    // A zone moving along x in its per-frame update passes over a coin; the trigger listener sees it.
    class Walker : public Component {
    protected:
        // 0.25 is exact in binary floating point, so the repeated sums carry no rounding error and
        // the frame numbers expected below are exact too.
        void Update() override { GetTransform().Translate({0.25f, 0, 0}); }
    };
    SphereVolume& zone = Sphere("Zone", {-2, 0, 0}, 0.5f);
    zone.GetObject().AddComponent<Walker>();
    Sphere("Coin", {0, 0, 0}, 0.2f);
    std::vector<int> enterFrames;
    std::vector<int> exitFrames;
    // The frame numbers rest on the count being 1 in the test's first Frame(). Collecting them in
    // lists also catches a second enter or exit, which a single variable would hide.
    zone.onTriggerEnter.AddListener(
        [&](TriggerVolume&) { enterFrames.push_back(static_cast<int>(Time::FrameCount())); });
    zone.onTriggerExit.AddListener(
        [&](TriggerVolume&) { exitFrames.push_back(static_cast<int>(Time::FrameCount())); });
    // After twenty frames the zone is at x = 3, well past the coin, so a late or repeated report
    // would still be caught.
    for (int i = 0; i < 20; ++i)
        Frame();
    // The zone's x after frame n's update is -2 + 0.25 n, and the step of frame n sees where frame n - 1
    // left it. They overlap (distance below 0.7) from x = -0.5, seen in frame 7, to x = 0.5, seen in
    // frame 11; frame 12 sees x = 0.75.
    EXPECT_EQ(enterFrames, (std::vector<int>{7}));
    EXPECT_EQ(exitFrames, (std::vector<int>{12}));
}

// Volumes on child objects are where their parents put them at each step, whoever moved the parent: the
// frame's code, a new parent, or the character mover during the fixed step.
TEST_F(TriggerReports, AVolumeOnAChildFollowsEveryMoveOfItsParents) {
    class Pusher : public Component {
    public:
        Vector3 delta;

    protected:
        void FixedUpdate() override { GetObject().GetComponent<CharacterMover>()->Move(delta); }
    };
    Sphere("Coin", {0, 0, 0}, 0.2f);
    SceneObject& cart = Spawn("Cart", {-3, 0, 0});
    // The position is given in world space: with the cart at (-3, 0, 0) it makes the basket's
    // local position (0, 0, 1). Coin and basket overlap when their centres are less than 0.2 + 0.3
    // = 0.5 apart.
    Sphere("Basket", {-3, 0, 1}, 0.3f, true, &cart);
    SceneObject& hero = Spawn("Hero", {6, 0, 0});
    hero.AddComponent<CharacterMover>();
    Pusher& pusher = hero.AddComponent<Pusher>();
    Frame();
    ASSERT_EQ(TakeJournal(), Journal{});

    // Puts the basket at (0, 0, -1) + (0, 0, 1), right on the coin, without touching the basket
    // itself.
    cart.GetTransform().SetPosition({0, 0, -1});
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Coin enter Basket", "Basket enter Coin"})) << "the parent moved";

    SceneObject& basket = *cart.FindChild("Basket");
    basket.SetParent(&hero, false);  // keeps its local (0, 0, 1): next to the hero now
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Coin exit Basket", "Basket exit Coin"})) << "a new parent far away";

    pusher.delta = {-6.0f, 0, -1.0f};  // the hero to (0, 0, -1), the basket onto the coin
    Frame();
    // The pusher moves the hero in each fixed update, so the delta must be cleared after one
    // frame. Otherwise the hero would be carried on in the next frame and the turn below would not
    // be tested alone.
    pusher.delta = {};
    EXPECT_EQ(TakeJournal(), (Journal{"Coin enter Basket", "Basket enter Coin"}))
        << "the mover carried the basket to the coin during the fixed step";

    // The hero stands at (0, 0, -1), so the turn takes the basket from the coin to (1, 0, -1),
    // about 1.41 away and beyond the 0.5 that an overlap needs.
    hero.GetTransform().Rotate({0, 90, 0});  // takes the basket from +z to +x of the hero
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"Coin exit Basket", "Basket exit Coin"})) << "the parent turned";
}

}  // namespace
}  // namespace engine::physics::test
