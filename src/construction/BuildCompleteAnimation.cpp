/*
 * Connects a building's look to its zone: waking subscribes to the completion event, and the first
 * report unsubscribes and plays. The key in Update calls Play directly and leaves played_
 * untouched.
 */
#include "construction/BuildCompleteAnimation.h"

#include "construction/BuildController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace crownfield {

void BuildCompleteAnimation::Awake() {
    controller_ = GetObject().GetComponentInChildren<BuildController>(true);
    if (BuildController* zone = controller_.Get())
        listener_ = zone->onBuildComplete.AddListener(GetLifetime(), [this] { OnBuildComplete(); });
}

void BuildCompleteAnimation::OnBuildComplete() {
    // Unsubscribing first keeps a later report from playing the look again.
    if (BuildController* zone = controller_.Get())
        zone->onBuildComplete.RemoveListener(listener_);
    listener_ = 0;
    played_ = true;
    Play();
}

void BuildCompleteAnimation::Update() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input != nullptr && input->KeyPressed(engine::Key::P))
        Play();
}

}  // namespace crownfield
