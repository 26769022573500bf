/*
 * Turns the hero's swings into blows on a list of nodes held by handle. Beginning an interaction
 * puts the hero in the Mining state and subscribes to onMine; an event that arrives while
 * interacting runs Mine(), and the end unsubscribes and returns the hero to Idle. Depleted nodes
 * leave the list, and those added with AddOre rejoin it through their onSpawn event.
 */
#include "resources/nodes/MiningController.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/ImpactFeedbackType.h"

namespace crownfield {

bool MiningController::IsInteractable() const {
    return std::any_of(ores_.begin(), ores_.end(), [](const auto& ore) { return ore.IsAlive(); });
}

std::vector<ResourceController*> MiningController::Ores() const {
    std::vector<ResourceController*> ores;
    for (const engine::Handle<ResourceController>& ore : ores_) {
        if (ResourceController* alive = ore.Get())
            ores.push_back(alive);
    }
    return ores;
}

void MiningController::AddInteractable(ResourceController* resource) {
    if (resource == nullptr)
        return;
    // A node listed twice would take two hits per blow, and AddOre's listener may offer one that
    // is still here.
    if (std::find(ores_.begin(), ores_.end(), resource) == ores_.end())
        ores_.emplace_back(resource);
}

void MiningController::RemoveInteractable(ResourceController* resource) {
    std::erase_if(ores_, [resource](const auto& ore) { return ore == resource; });
}

void MiningController::AddOre(ResourceController& resource) {
    AddInteractable(&resource);
    // The callback holds a raw this, so the subscription is bound to this controller's lifetime.
    resource.onSpawn.AddListener(
        GetLifetime(),
        [this](ResourceController& grown, const ResourceSpawnEventArgs&) { AddInteractable(&grown); });
}

void MiningController::Mine() {
    // The loop runs over a copy, because RemoveInteractable erases from ores_ while the blow is
    // still going on.
    const std::vector<ResourceController*> ores = Ores();
    if (ores.empty())
        return;
    for (ResourceController* ore : ores) {
        ore->Hit(damage, miningProwessModifier_.Get(), {}, /*addXp=*/true);
        if (ore->CurrentHits() == 0)
            RemoveInteractable(ore);
    }
    std::erase_if(ores_, [](const auto& ore) { return !ore.IsAlive(); });
    if (GameManager* manager = GameManager::Instance())
        manager->ImpactFeedback(ImpactFeedbackType::Mining, GetObject());
}

PlayerController* MiningController::Hero() const {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Player<PlayerController>() : nullptr;
}

void MiningController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    PlayerController* hero = Hero();
    if (hero == nullptr)
        return;
    hero->SetCurrentState(PlayerController::State::Mining);
    ListenToSwings(*hero);
}

void MiningController::OnInteraction() {
    InteractionController::OnInteraction();
    // The last node may have left since the previous frame, through Mine() or RemoveInteractable,
    // so the list is checked before the hero's animation is resumed.
    if (!IsInteractable()) {
        EndInteraction();
        return;
    }
    if (PlayerController* hero = Hero())
        hero->ResumeStateAnimation();
}

void MiningController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    StopListeningToSwings();
    PlayerController* hero = Hero();
    if (hero != nullptr && hero->CurrentState() != PlayerController::State::Idle)
        hero->SetCurrentState(PlayerController::State::Idle);
}

void MiningController::ListenToSwings(PlayerController& hero) {
    // Dropping the earlier subscription first keeps a single listener; with two, one swing would
    // strike twice.
    StopListeningToSwings();
    PlayerAnimationEvents* events = hero.GetObject().GetComponentInChildren<PlayerAnimationEvents>(true);
    if (events == nullptr)
        return;
    swings_ = events;
    // Only swings while the interaction runs count: the begin and the way in take a frame each.
    swingListener_ = events->onMine.AddListener(GetLifetime(), [this] {
        if (GetInteractionState() == InteractionState::Interacting)
            Mine();
    });
}

void MiningController::StopListeningToSwings() {
    if (PlayerAnimationEvents* events = swings_.Get())
        events->onMine.RemoveListener(swingListener_);
    swings_.Reset();
}

}  // namespace crownfield
