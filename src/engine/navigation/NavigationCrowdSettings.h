#pragma once

namespace engine::navigation {

// The shared crowd every navigation agent walks in.
struct NavigationCrowdSettings {
    int maxAgents = 1024;
    // The largest agent radius in use; the crowd sizes its neighbour search by it.
    float maxAgentRadius = 1.0f;
    // How far from the surface an agent or a destination may be and still be snapped onto it.
    float placementDistance = 2.0f;
    // Long frames (fast-forward, a slow frame) are split into steps no longer than this, so agents do not
    // overshoot corners or tunnel through each other.
    float maxStepSeconds = 1.0f / 30.0f;
    int maxStepsPerFrame = 10;
    // 0 (cheapest) to 3 (smoothest) local avoidance of other agents.
    int avoidanceQuality = 1;
};

}  // namespace engine::navigation
