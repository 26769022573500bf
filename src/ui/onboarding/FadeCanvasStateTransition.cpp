/*
 * Fades a canvas state's screen in or out, or sets the end result at once when asked to or when
 * there is no opacity group. The screen is active during both fades and is switched off only when
 * a fade-out ends.
 */
#include "ui/onboarding/FadeCanvasStateTransition.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "ui/onboarding/BaseCanvasState.h"

namespace crownfield {

void FadeCanvasStateTransition::DoTransition(BaseCanvasState& state, bool active, bool instant) const {
    engine::SceneObject* canvas = state.Canvas();
    if (canvas == nullptr)
        return;
    engine::ui::CanvasGroup* group = state.CanvasGroup();
    if (!instant) {
        if (active)
            canvas->SetAsLastSibling();
        if (group != nullptr) {
            if (active)
                canvas->SetActive(true);
            // Two fades on one group would both write its opacity, so the running one is stopped.
            // The new one starts from the opacity reached: a fade-out stopped at 0.4 turns into a
            // fade-in from 0.4 to 1.
            if (engine::TweenEngine* tweens = state.GetWorld().GetServices().Find<engine::TweenEngine>())
                tweens->Kill(group);
            const engine::Handle<engine::ui::CanvasGroup> fading(group);
            const engine::Handle<engine::SceneObject> screen(canvas);
            engine::Tween::To([fading] { return fading ? fading->GetAlpha() : 0.0f; },
                              [fading](float alpha) {
                                  if (fading)
                                      fading->SetAlpha(alpha);
                              },
                              active ? 1.0f : 0.0f, duration)
                .SetTarget(group)
                .SetLink(state.GetLifetime())
                .OnComplete([screen, active] {
                    if (!active && screen)
                        screen->SetActive(false);
                });
            return;
        }
    }
    // Reached for instant changes and for screens without a group.
    if (group != nullptr)
        group->SetAlpha(active ? 1.0f : 0.0f);
    canvas->SetActive(active);
}

}  // namespace crownfield
