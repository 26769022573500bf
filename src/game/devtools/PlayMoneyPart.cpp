/*
 * Polls the keyboard every frame and plays the particle effect paired with each key that was just
 * pressed.
 */
#include "game/devtools/PlayMoneyPart.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"

namespace crownfield {

void playMoneyPart::Awake() {
    if (!GameSettings::Instance()->CheatsEnabled())
        GetWorld().Destroy(*this);
}

void playMoneyPart::Update() {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input == nullptr)
        return;
    const std::pair<engine::Key, const engine::Handle<engine::render::ParticleBurst>*> keys[] = {
        {engine::Key::M, &moneyPart_},
        {engine::Key::F, &fruitPart_},
        {engine::Key::L, &logPart_},
        {engine::Key::I, &ironPart_}};
    // The loop does not stop at the first match, so M and F pressed in one frame both play; an
    // effect whose handle is empty is skipped.
    for (const auto& [key, part] : keys)
        if (input->KeyPressed(key))
            if (engine::render::ParticleBurst* burst = part->Get())
                burst->Play();
}

}  // namespace crownfield
