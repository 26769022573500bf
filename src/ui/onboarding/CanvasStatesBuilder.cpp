/*
 * Splits the interface into the heads-up screen and a clean screen and lets two buttons switch
 * between them. The step returned by Read gets the heads-up object through a link; BuildScreens
 * then moves its elements into a screen, adds the second screen under the canvas and gives each a
 * state on one shared machine. Both states use the same fade. FirstCanvasState enters the heads-up
 * state at Start, and from then on the button clicks drive the machine.
 */
#include "ui/onboarding/CanvasStatesBuilder.h"

#include <memory>
#include <vector>

#include "agents/StateMachine.h"
#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/HeadsUpBuilder.h"
#include "ui/InterfaceParts.h"
#include "ui/onboarding/BaseCanvasState.h"
#include "ui/onboarding/FadeCanvasStateTransition.h"

namespace crownfield {

namespace {

// At the right edge under the heads-up's other buttons; the clean screen's button in the same place.
const InterfaceParts::Box kSwitchButton{{1, 1}, {64, 64}, {-16, -256}};

// Switches its machine to the first state in the first frame.
class FirstCanvasState : public engine::Component {
public:
    engine::Handle<StateMachine> machine;
    engine::Handle<BaseCanvasState> first;

protected:
    void Start() override {
        if (machine && first)
            machine->SetCurrentState(first.Get());
    }
};

engine::ui::CanvasGroup& GroupOf(engine::SceneObject& screen) {
    return screen.GetOrAddComponent<engine::ui::CanvasGroup>();
}

void SwitchOnClick(engine::ui::Button& button, StateMachine& machine, BaseCanvasState& state) {
    // The listener holds handles, not references, so a click after the machine or the state is
    // gone does nothing. It is also tied to the machine's lifetime.
    const engine::Handle<StateMachine> switched(machine);
    const engine::Handle<BaseCanvasState> to(state);
    button.OnClick().AddListener(machine.GetLifetime(), [switched, to] {
        if (switched && to)
            switched->SetCurrentState(to.Get());
    });
}

// The heads-up's elements move into a screen of their own under it, so hiding the screen leaves the
// heads-up's manager running (it keeps the bar's elements and the level display up to date).
engine::SceneObject& HeadsUpScreen(engine::SceneObject& hud) {
    // The list is taken before the new screen is created under the same parent. Otherwise the
    // screen would be among the elements and would be moved into itself.
    const std::vector<engine::SceneObject*> elements = hud.GetChildren();
    engine::SceneObject& screen = InterfaceParts::Stretched(hud, "Heads-up Screen");
    for (engine::SceneObject* element : elements)
        element->SetParent(&screen, false);
    return screen;
}

void BuildScreens(engine::SceneObject& hud, float fade, LevelBuildContext& context) {
    using namespace InterfaceParts;
    // The clean screen goes beside the heads-up object, not inside it; a heads-up without a parent
    // acts as the canvas itself.
    engine::SceneObject* canvas = hud.GetParent() != nullptr ? hud.GetParent() : &hud;
    engine::SceneObject& headsUp = HeadsUpScreen(hud);
    engine::SceneObject& clean = Stretched(*canvas, "Clean Screen");
    // Both screens need an opacity group before the first switch: without one the transition shows
    // and hides them at once instead of fading.
    GroupOf(headsUp);
    GroupOf(clean);
    // One transition serves both states, as it holds only the duration and takes the state to work
    // on as an argument.
    auto transition = std::make_shared<FadeCanvasStateTransition>();
    transition->duration = fade;

    engine::SceneObject& screens = context.CreateChild("Screens", *canvas);
    auto& machine = screens.AddComponent<StateMachine>();
    auto& hudState = screens.AddComponent<BaseCanvasState>();
    hudState.SetCanvas(&headsUp);
    hudState.SetTransition(transition);
    auto& cleanState = screens.AddComponent<BaseCanvasState>();
    cleanState.SetCanvas(&clean);
    cleanState.SetTransition(transition);
    auto& first = screens.AddComponent<FirstCanvasState>();
    first.machine = &machine;
    first.first = &hudState;

    SwitchOnClick(CaptionButton(headsUp, "Clean Screen Button", "Hide", kSwitchButton, kAccentColor), machine,
                  cleanState);
    SwitchOnClick(CaptionButton(clean, "Heads-up Button", "Show", kSwitchButton, kAccentColor), machine,
                  hudState);
}

}  // namespace

BuildStep CanvasStatesBuilder::Read(LevelNode& entry) const {
    const LevelReference interface = entry.RequireReference("interface", HeadsUpBuilder::kIdSpace);
    const float fade = ReadNotNegative(entry, "fade", FadeCanvasStateTransition::DEFAULT_DURATION);
    return [interface, fade](LevelBuildContext& context) -> engine::SceneObject* {
        context.Link(interface,
                     [fade, &context](engine::SceneObject& hud) { BuildScreens(hud, fade, context); });
        // Everything is created inside the link's callback, so the step has no object of its own
        // to return.
        return nullptr;
    };
}

}  // namespace crownfield
