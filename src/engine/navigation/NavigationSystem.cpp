/*
 * Owns the crowd and drives the registered agents through each frame. An update lets every agent
 * pass its changes to the crowd, advances the crowd in one or more equal steps with every agent
 * reacting after each, and finally has the agents write their positions back. The agent list holds
 * plain pointers, so an agent has to unregister before it dies, and the system tells the remaining
 * ones to forget it when it dies first.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"

namespace engine::navigation {
namespace {

struct AvoidanceSampling {
    unsigned char divisions;
    unsigned char rings;
    unsigned char depth;
};
// From the cheapest to the smoothest; an agent's avoidance quality picks one.
constexpr AvoidanceSampling kAvoidanceLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavigationSystem::NavigationSystem(World& world, NavigationSurfaceSettings surfaceSettings,
                                   NavigationCrowdSettings crowdSettings)
    : settings_(crowdSettings), surface_(surfaceSettings), crowd_(dtAllocCrowd()) {
    settings_.avoidanceQuality =
        std::clamp(settings_.avoidanceQuality, 0, static_cast<int>(std::size(kAvoidanceLevels)) - 1);
    if (!crowd_ || !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, &surface_.DetourMesh()))
        throw std::invalid_argument("navigation system: the crowd could not be created");
    ConfigureAvoidance();
    // Done last, so a system whose crowd could not be created is never offered to the world.
    registration_ = world.GetServices().Provide(*this);
}

NavigationSystem::~NavigationSystem() {
    // ForgetSystem must not unregister the agent: that would change agents_ while this loop walks
    // it. The crowd is still alive here.
    for (NavigationAgent* agent : agents_)
        agent->ForgetSystem();
    agents_.clear();
}

void NavigationSystem::ConfigureAvoidance() {
    // Starts from the crowd's own defaults, so only the sampling pattern differs between levels
    // and the steering weights stay alike.
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    for (size_t level = 0; level < std::size(kAvoidanceLevels); ++level) {
        params.adaptiveDivs = kAvoidanceLevels[level].divisions;
        params.adaptiveRings = kAvoidanceLevels[level].rings;
        params.adaptiveDepth = kAvoidanceLevels[level].depth;
        crowd_->setObstacleAvoidanceParams(static_cast<int>(level), &params);
    }
}

void NavigationSystem::Update(float deltaTime) {
    for (NavigationAgent* agent : agents_)
        agent->PrepareForStep();
    // With no time to pass there are no steps, but agents still prepare and write back.
    const int steps = StepCount(deltaTime);
    const float step = steps > 0 ? deltaTime / static_cast<float>(steps) : 0.0f;
    for (int i = 0; i < steps; ++i) {
        crowd_->update(step, nullptr);
        for (NavigationAgent* agent : agents_)
            agent->AfterCrowdStep(step);
    }
    for (NavigationAgent* agent : agents_)
        agent->WriteBack();
}

int NavigationSystem::StepCount(float deltaTime) const {
    if (!(deltaTime > 0.0f))
        return 0;
    // With steps of at most 1/30 s, a frame of 0.05 s needs 1.5, so it gets 2 steps of 0.025 s. A
    // frame of 0.5 s needs 15, is held to 10, and each step grows to 0.05 s.
    const int needed = static_cast<int>(std::ceil(deltaTime / settings_.maxStepSeconds));
    return std::clamp(needed, 1, std::max(1, settings_.maxStepsPerFrame));
}

size_t NavigationSystem::AgentsOnSurface() const {
    return static_cast<size_t>(std::count_if(agents_.begin(), agents_.end(),
                                             [](const NavigationAgent* a) { return a->IsOnSurface(); }));
}

void NavigationSystem::Register(NavigationAgent& agent) {
    agents_.push_back(&agent);
    agent.system_ = this;
}

void NavigationSystem::Unregister(NavigationAgent& agent) {
    // The last agent fills the gap, so removal moves no others but does not keep the list's order.
    auto found = std::find(agents_.begin(), agents_.end(), &agent);
    if (found != agents_.end()) {
        *found = agents_.back();
        agents_.pop_back();
    }
    agent.system_ = nullptr;
}

}  // namespace engine::navigation
