#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavigationCrowdSettings.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/navigation/NavigationSurfaceSettings.h"

class dtCrowd;

namespace engine::navigation {

class NavigationAgent;

// The walkable surface and the one crowd every NavigationAgent walks in. Agents advance on the engine
// clock's frame time, which the game speed never reaches: a game that wants its agents faster at
// fast-forward scales their speed.
//
// The app creates it before the level loads and steps it at the start of every frame:
//     engine::navigation::NavigationSystem navigation;
//     engine.AddFrameStartHook([&navigation](float) { navigation.Update(engine::Time::DeltaTime()); });
// Agents enabled while it exists join it; it may go before or after the engine.
class NavigationSystem {
public:
    // The newest system (and its surface) becomes the current one.
    explicit NavigationSystem(NavigationSurfaceSettings surfaceSettings = {},
                              NavigationCrowdSettings crowdSettings = {});
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem* Current() { return current_; }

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

    static inline NavigationSystem* current_ = nullptr;
};

}  // namespace engine::navigation
