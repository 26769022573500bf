#pragma once

#include <memory>
#include <vector>

#include "engine/core/Services.h"
#include "engine/navigation/NavigationCrowdSettings.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/navigation/NavigationSurfaceSettings.h"

class dtCrowd;

namespace engine {
class World;
}

namespace engine::navigation {

class NavigationAgent;

// The walkable surface and the one crowd every NavigationAgent of a world walks in, registered in that
// world's services while it lives. Agents advance on the engine clock's frame time, which the game speed
// never reaches: a game that wants its agents faster at fast-forward scales their speed.
//
// The game host creates it before the level loads and steps it at the start of every frame:
//     engine::navigation::NavigationSystem navigation(engine.GetWorld());
//     engine.AddFrameStartHook([&](float) { navigation.Update(engine.GetClock().DeltaTime()); });
// The world's agents enabled while it exists join it; it may go before or after the engine.
class NavigationSystem {
public:
    // Takes the place of the navigation system `world` had in its services.
    explicit NavigationSystem(World& world, NavigationSurfaceSettings surfaceSettings = {},
                              NavigationCrowdSettings crowdSettings = {});
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    NavigationSurface& Surface() { return surface_; }
    const NavigationSurface& Surface() const { return surface_; }
    const NavigationCrowdSettings& Settings() const { return settings_; }

    // Moves every agent by `deltaTime` seconds, in steps of at most maxStepSeconds (up to
    // maxStepsPerFrame of them; longer frames get longer steps), then writes their positions to their
    // objects.
    void Update(float deltaTime);

    // Enabled agents, and those of them standing on the surface.
    size_t AgentCount() const { return agents_.size(); }
    size_t AgentsOnSurface() const;

private:
    friend class NavigationAgent;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    void Register(NavigationAgent& agent);
    void Unregister(NavigationAgent& agent);
    dtCrowd& Crowd() { return *crowd_; }
    void ConfigureAvoidance();
    int StepCount(float deltaTime) const;

    NavigationCrowdSettings settings_;
    NavigationSurface surface_;  // before the crowd, which walks on it
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<NavigationAgent*> agents_;
    ServiceRegistration registration_;  // last: it goes first
};

}  // namespace engine::navigation
