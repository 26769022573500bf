/*
 * Carries a ride from choice to arrival. A station stores the origin, SetDestination swaps the
 * hero for the horse and asks for a path, and Update tests RideIsOver each frame until Arrive
 * swaps them back. Whether a ride is on is read from the origin and destination handles, so there
 * is no separate flag to keep in step with them.
 */
#include "player/travel/FastTravelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActiveWorld.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"

namespace crownfield {

namespace {

// Height is left out, so a stop point above or below the horse can still be reached: (0, 0, 0) and
// (3, 7, 4) count as 5 apart.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

engine::SceneObject* HeroObject() {
    const GameManager* game = GameManager::Instance();
    const PlayerController* hero = game != nullptr ? game->Player() : nullptr;
    return hero != nullptr ? &hero->GetObject() : nullptr;
}

}  // namespace

FastTravelManager* FastTravelManager::Instance() {
    return engine::SingleInstance<FastTravelManager>::Active();
}

FastTravelManager* FastTravelManager::In(const engine::World& world) {
    return engine::SingleInstance<FastTravelManager>::In(world);
}

void FastTravelManager::Awake() {
    // A duplicate returns before registering, so the first manager stays the one that lookups
    // find.
    if (FastTravelManager* registered = In(GetWorld()); registered != nullptr && registered != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    engine::SingleInstance<FastTravelManager>::Register(GetWorld(), *this);
    ToggleHorse(false);
    ToggleCamera(false);
}

void FastTravelManager::OnDestroy() {
    engine::SingleInstance<FastTravelManager>::Clear(GetWorld(), *this);
}

void FastTravelManager::ToggleHorse(bool active) {
    if (HorseController* horse = horse_.Get())
        horse->GetObject().SetActive(active);
}

void FastTravelManager::ToggleCamera(bool active) {
    if (engine::SceneObject* camera = camera_.Get())
        camera->SetActive(active);
}

void FastTravelManager::SetDestination(FastTravelController* station) {
    FastTravelController* origin = origin_.Get();
    if (origin == nullptr || station == nullptr)
        return;
    destination_ = station;
    if (engine::SceneObject* hero = HeroObject())
        hero->SetActive(false);
    ToggleHorse(true);
    // Refusal is assumed until an agent accepts the path. With no horse or no agent it stays true,
    // and the next Update ends the ride by placing the hero at the destination.
    pathRefused_ = true;
    if (HorseController* horse = horse_.Get()) {
        // The horse is moved before the path is requested, so that the path starts at the origin's
        // stop point and not where the last ride left the horse.
        horse->Move(origin->StopPosition());
        engine::navigation::NavigationAgent* agent = horse->Agent();
        pathRefused_ = agent == nullptr || !agent->SetDestination(station->StopPosition());
    }
    ToggleCamera(true);
}

// Within reach of the stop point, or standing still for good short of it.
bool FastTravelManager::RideIsOver() const {
    const HorseController* horse = horse_.Get();
    const FastTravelController* destination = destination_.Get();
    if (horse == nullptr || destination == nullptr || pathRefused_)
        return true;
    if (FlatDistance(horse->GetTransform().GetPosition(), destination->StopPosition()) < ARRIVAL_DISTANCE)
        return true;
    const engine::navigation::NavigationAgent* agent = horse->Agent();
    if (agent == nullptr || !agent->IsOnSurface())
        return true;
    // A path still being worked out may not count as a path yet, so without this early answer the
    // test below could end the ride before it starts.
    if (agent->PathPending())
        return false;
    // The larger limit wins: a stopping distance of 0.05 still ends the ride at 0.1, while one of
    // 2 ends it at 2, where the agent would halt anyway.
    return !agent->HasPath() ||
           agent->RemainingDistance() <= std::max(agent->stoppingDistance, ARRIVAL_DISTANCE);
}

void FastTravelManager::Update() {
    if (IsRiding() && RideIsOver())
        Arrive();
}

void FastTravelManager::Arrive() {
    const engine::Vector3 stop = destination_->StopPosition();
    ToggleHorse(false);
    if (engine::SceneObject* hero = HeroObject()) {
        hero->SetActive(true);
        if (PlayerController* player = hero->GetComponent<PlayerController>())
            player->Move(stop);
    }
    ToggleCamera(false);
    // Clearing both ends makes IsRiding false, so Update does not arrive a second time, and the
    // next ride needs a new SetOrigin.
    origin_.Reset();
    destination_.Reset();
    pathRefused_ = false;
}

}  // namespace crownfield
