/*
 * Reads a tutorial entry and builds its manager, its tasks, the screen pointer and the hero's
 * compass. Read turns the level data into TutorialSettings, which the returned step copies and
 * uses to create one child object per task, in the order of the list. Whatever depends on other
 * entries (watched components, the currency, the pointer, the compass) is filled in later by link
 * callbacks. These hold handles to the task or manager and do nothing if it is gone by then.
 */
#include "ui/onboarding/OnboardingBuilder.h"

#include <optional>
#include <string>
#include <vector>

#include "construction/ConstructionBuilder.h"
#include "content/Placement.h"
#include "content/PrimitivePart.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "idle/CurrencyController.h"
#include "idle/EconomyBuilder.h"
#include "military/army/BarrackBuilder.h"
#include "military/conquest/KingdomBuilder.h"
#include "player/HeroBuilder.h"
#include "resources/nodes/MiningZoneBuilder.h"
#include "tiles/TilePrefab.h"
#include "ui/HeadsUpBuilder.h"
#include "ui/InterfaceParts.h"
#include "ui/onboarding/BuildOnboardingAction.h"
#include "ui/onboarding/CaptureKingdomOnboardingAction.h"
#include "ui/onboarding/CheckCurrencyOnboardingAction.h"
#include "ui/onboarding/MineOnboardingAction.h"
#include "ui/onboarding/OnboardingManager.h"
#include "ui/onboarding/RecruitSoldierOnboardingAction.h"
#include "ui/onboarding/UnlockTileOnboardingAction.h"

namespace crownfield {

namespace {

const engine::Color kPointerColor = InterfaceParts::kAccentColor;
const engine::Color kCompassColor{0.98f, 0.76f, 0.18f, 1.0f};

enum class TaskKind { Mine, UnlockTile, Build, Recruit, CheckCurrency, CaptureKingdom };

// One task as read from the level, before any object exists.
struct TaskSettings {
    TaskKind kind = TaskKind::Mine;
    // Empty only for a currency check; LinkTarget dereferences it without a test, so it must be
    // called for the other kinds only.
    std::optional<LevelReference> target;
    std::string targetPath;  // for the message of a target without the watched component
    engine::Vector3 targetOffset;
    int count = 1;
    std::string currency = "money";
    float amount = 0.0f;
};

// Everything the build step needs, held by value because the step runs after Read has returned.
struct TutorialSettings {
    LevelReference interface;
    LevelReference hero;
    std::optional<LevelReference> economy;
    float minCompassDistance = 6.0f;
    std::vector<TaskSettings> tasks;
};

// Gives the id space in which a task's target is looked up, so a build task can name only a
// construction and a recruit task only a barrack. A currency check has no target, and ReadTask
// doesn't ask for its space.
const char* SpaceOf(TaskKind kind) {
    switch (kind) {
        case TaskKind::Mine:
            return MiningZoneBuilder::kIdSpace;
        case TaskKind::UnlockTile:
            return TilePrefab::kIdSpace;
        case TaskKind::Build:
            return ConstructionBuilder::kIdSpace;
        case TaskKind::Recruit:
            return BarrackBuilder::kIdSpace;
        case TaskKind::CaptureKingdom:
            return KingdomBuilder::kIdSpace;
        case TaskKind::CheckCurrency:
            break;
    }
    return "";
}

TaskSettings ReadTask(LevelNode& node) {
    TaskSettings task;
    const std::string kind = node.RequireChoice(
        "task", {"mine", "unlockTile", "build", "recruit", "checkCurrency", "captureKingdom"});
    // These names must match the choices above: a choice missing here would leave the kind at its
    // default, Mine.
    const std::pair<const char*, TaskKind> kinds[] = {{"mine", TaskKind::Mine},
                                                      {"unlockTile", TaskKind::UnlockTile},
                                                      {"build", TaskKind::Build},
                                                      {"recruit", TaskKind::Recruit},
                                                      {"checkCurrency", TaskKind::CheckCurrency},
                                                      {"captureKingdom", TaskKind::CaptureKingdom}};
    for (const auto& [name, value] : kinds)
        if (kind == name)
            task.kind = value;
    // A currency check reads what to hold and how much; each other kind must name a target.
    if (task.kind == TaskKind::CheckCurrency) {
        task.currency = node.OptionalString("currency", task.currency);
        task.amount = ReadNotNegative(node, "amount", 0.0f);
    } else {
        task.target = node.RequireReference("target", SpaceOf(task.kind));
        task.targetPath = node.PathOf("target");
    }
    task.targetOffset = node.OptionalVector3("targetOffset", {});
    // The count is read and checked for each kind, but AddTask passes it on only to mine and
    // recruit tasks.
    task.count = node.OptionalInt("count", 1);
    if (task.count < 1)
        node.Error("count", "must be at least 1");
    return task;
}

// Takes the first component of the task's kind on the target or under it; a target without one is
// reported with the task's path.
template <class Watched, class Task>
void Watch(Task& task, engine::SceneObject& target, const TaskSettings& settings, const char* component) {
    // The target is set even when the component is missing, so the pointer and the compass still
    // have a place to show.
    task.SetTarget(&target);
    if (Watched* watched = target.GetComponentInChildren<Watched>(true)) {
        task.SetController(watched);
        return;
    }
    engine::Log::Error("[Level] " + settings.targetPath + ": '" + settings.target->target.id + "' has no " +
                       component + " for the tutorial's task to watch");
}

// Connects a task to its target object once that is available. The settings are copied into the
// callback, which needs the path and the id for its error message.
void LinkTarget(OnboardingAction& action, const TaskSettings& settings, LevelBuildContext& context) {
    const engine::Handle<OnboardingAction> handle(action);
    context.Link(*settings.target, [handle, settings](engine::SceneObject& target) {
        OnboardingAction* task = handle.Get();
        if (task == nullptr)
            return;
        // The task's own type selects the component to watch. The task classes must stay unrelated
        // to each other here, as the first cast that succeeds wins.
        if (auto* mine = dynamic_cast<MineOnboardingAction*>(task))
            Watch<ResourceController>(*mine, target, settings, "ResourceController");
        else if (auto* unlock = dynamic_cast<UnlockTileOnboardingAction*>(task))
            Watch<TileUnlockInteractionTrigger>(*unlock, target, settings, "TileUnlockInteractionTrigger");
        else if (auto* build = dynamic_cast<BuildOnboardingAction*>(task))
            Watch<BuildableController>(*build, target, settings, "BuildableController");
        else if (auto* recruit = dynamic_cast<RecruitSoldierOnboardingAction*>(task))
            Watch<BarrackController>(*recruit, target, settings, "BarrackController");
        else if (auto* capture = dynamic_cast<CaptureKingdomOnboardingAction*>(task))
            Watch<KingdomController>(*capture, target, settings, "KingdomController");
    });
}

// Adds the component for the task's kind and sets its count where it has one. Target and currency
// are left to LinkTarget and LinkCurrency.
OnboardingAction& AddTask(engine::SceneObject& object, const TaskSettings& settings) {
    switch (settings.kind) {
        case TaskKind::Mine: {
            auto& task = object.AddComponent<MineOnboardingAction>();
            task.count = settings.count;
            return task;
        }
        case TaskKind::Recruit: {
            auto& task = object.AddComponent<RecruitSoldierOnboardingAction>();
            task.count = settings.count;
            return task;
        }
        case TaskKind::UnlockTile:
            return object.AddComponent<UnlockTileOnboardingAction>();
        case TaskKind::Build:
            return object.AddComponent<BuildOnboardingAction>();
        case TaskKind::CaptureKingdom:
            return object.AddComponent<CaptureKingdomOnboardingAction>();
        case TaskKind::CheckCurrency:
            break;
    }
    // A currency check leaves the switch and is created here, which also gives the function a
    // return value on every path.
    return object.AddComponent<CheckCurrencyOnboardingAction>();
}

void LinkCurrency(CheckCurrencyOnboardingAction& task, const TaskSettings& settings,
                  const std::optional<LevelReference>& economy, LevelBuildContext& context) {
    // The amount is known now, while the currency's data comes from the economy object. Without an
    // economy entry no link is made and only the amount is set.
    task.amount.amount = settings.amount;
    if (!economy)
        return;
    const engine::Handle<CheckCurrencyOnboardingAction> handle(task);
    context.Link(*economy, [handle, id = settings.currency](engine::SceneObject& root) {
        // An unknown id gives a warning and leaves the task's currency data as it was.
        IdleFramework::CurrencyController* currency = IdleFramework::EconomyBuilder::FindCurrency(root, id);
        if (currency == nullptr) {
            engine::Log::Warning("[OnboardingBuilder] no currency '" + id + "' in the economy to check");
            return;
        }
        if (CheckCurrencyOnboardingAction* linked = handle.Get())
            linked->amount.currencyData = currency->GetCurrencyData();
    });
}

// An arrow pointing along +x whose tip is the pointer's origin: a shaft and a diamond head, in the
// pointer's first child, which bobs.
engine::SceneObject& BuildPointer(engine::SceneObject& hud) {
    using namespace InterfaceParts;
    // Anchored at the parent's lower left corner and turned about its centre, so the manager can
    // place and rotate the tip as one point.
    engine::SceneObject& pointer = Element(hud, "Tutorial Pointer", {{0, 0}, {1, 1}, {}});
    pointer.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0.5f});
    // The parts sit on a child because the manager sets the pointer's own position while the
    // bobbing moves the child.
    engine::SceneObject& arrow = Element(pointer, "Arrow", {{0.5f, 0.5f}, {1, 1}, {}});
    Panel(arrow, "Shaft", {{0.5f, 0.5f}, {54, 18}, {-48, 0}}, kPointerColor);
    // A square of 30 turned by 45 degrees reaches about 21 from its centre, so at x = -20 its
    // right corner lies about at the origin. The shaft, 54 long around -48, ends at -21, inside
    // the head.
    engine::ui::Image& head = Panel(arrow, "Head", {{0.5f, 0.5f}, {30, 30}, {-20, 0}}, kPointerColor);
    head.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    // The images take no raycasts, so the pointer doesn't catch clicks meant for the button it
    // points at.
    for (engine::ui::Image* part : arrow.GetComponentsInChildren<engine::ui::Image>(true))
        part->SetRaycastTarget(false);
    // Hidden until the manager has a current task and switches it on.
    pointer.SetActive(false);
    return pointer;
}

// A ring at the hero's feet with an arrowhead on it pointing along +z; the head bobs along z.
engine::SceneObject& BuildCompass(engine::SceneObject& hero, LevelBuildContext& context) {
    engine::render::MeshLibrary& meshes = engine::render::MeshLibrary::Shared();
    engine::SceneObject& compass = context.CreateChild("Compass", hero);
    compass.GetTransform().SetLocalPosition({0, 0.15f, 0});
    // Starts at scale zero, since the manager shows the compass by growing it to 1.
    compass.GetTransform().SetLocalScale(engine::Vector3::Zero());
    PrimitivePart{"Ring", meshes.Ring(0.9f, 1.45f, 32), kCompassColor, {}}.AddTo(compass, context);
    engine::SceneObject& arrow = context.CreateChild("Compass Arrow", compass);
    // The tilt sits on a child of the arrow, so the arrow's own local z stays free for bobbing.
    engine::SceneObject& head = context.CreateChild("Head", arrow);
    head.GetTransform().SetLocalPosition({0, 0, 1.7f});
    head.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    PrimitivePart{"Cone", meshes.Cone(0.45f, 0.9f, 12), kCompassColor, {}}.AddTo(head, context);
    compass.SetActive(false);
    return compass;
}

}  // namespace

// References and numbers are read here, while the entry is at hand; objects are created only when
// the returned step runs.
BuildStep OnboardingBuilder::Read(LevelNode& entry) const {
    TutorialSettings settings;
    settings.interface = entry.RequireReference("interface", HeadsUpBuilder::kIdSpace);
    settings.hero = entry.RequireReference("hero", HeroBuilder::kIdSpace);
    settings.economy = entry.OptionalReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    settings.minCompassDistance = ReadNotNegative(entry, "minCompassDistance", settings.minCompassDistance);
    for (LevelNode& node : entry.RequireObjectArray("tasks"))
        settings.tasks.push_back(ReadTask(node));
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& root = context.CreateObject("Tutorial");
        auto& manager = root.AddComponent<OnboardingManager>();
        manager.minCompassDistance = settings.minCompassDistance;
        for (const TaskSettings& task : settings.tasks) {
            // The order of these children is the order of the tutorial, because the manager
            // numbers the tasks as it walks its children.
            engine::SceneObject& object = context.CreateChild("Task", root);
            OnboardingAction& action = AddTask(object, task);
            action.SetTargetOffset(task.targetOffset);
            // A currency check links to the economy, if there is one, and each other task to its
            // target.
            if (auto* check = dynamic_cast<CheckCurrencyOnboardingAction*>(&action))
                LinkCurrency(*check, task, settings.economy, context);
            else
                LinkTarget(action, task, context);
        }
        const engine::Handle<OnboardingManager> handle(manager);
        // The pointer becomes a child of the heads-up, so it can be built only once that object is
        // handed over.
        context.Link(settings.interface, [handle](engine::SceneObject& hud) {
            if (OnboardingManager* linked = handle.Get())
                linked->SetArrow(&BuildPointer(hud));
        });
        context.Link(settings.hero, [handle, &context](engine::SceneObject& hero) {
            OnboardingManager* linked = handle.Get();
            if (linked == nullptr)
                return;
            engine::SceneObject& compass = BuildCompass(hero, context);
            linked->SetCompass(&compass);
            // Found by name, so this must match the name given in BuildCompass.
            linked->SetCompassArrow(compass.FindChild("Compass Arrow"));
        });
        return &root;
    };
}

}  // namespace crownfield
