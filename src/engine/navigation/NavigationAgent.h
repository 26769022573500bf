#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/AvoidancePriority.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine::navigation {

class NavigationSystem;

// Walks its object over the walkable surface as one agent of the current NavigationSystem's crowd,
// avoiding the other agents. Each frame the system moves it on the engine clock and writes the position to
// the object; the rotation stays the game's unless updateRotation is set. Moving the object by hand places
// the agent there (it keeps its destination). Disabling or destroying it takes it out of the crowd.
class NavigationAgent : public Component {
public:
    float speed = 3.5f;         // world units per second of the engine clock
    float acceleration = 8.0f;  // world units per second², speeding up and braking
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 2.0f;
    int avoidancePriority = AvoidancePriority::kDefault;  // 0 most important … 99 least
    bool updateRotation = false;                          // turn the object to face where it walks
    bool isStopped = false;                               // brakes and stands, keeping the path

    NavigationAgent() = default;
    // A copy from a template takes the settings, not the crowd membership or the path.
    NavigationAgent(const NavigationAgent& other);
    ~NavigationAgent() override;

    // Asks for a path to the point of the surface nearest `destination`. False, keeping the current path,
    // when the agent is off the surface or nothing walkable lies within the crowd's placement distance
    // of `destination`. The path itself is searched during the next updates (PathPending); one that
    // cannot reach all the way ends as near as it gets (IsPathPartial, PathEndPosition).
    bool SetDestination(const Vector3& destination);
    // Puts the agent on the surface at once at the point nearest `position`, without a path. False,
    // changing nothing, when no walkable point is near enough.
    bool Warp(const Vector3& position);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    // Forgets the path; the agent brakes to a stand.
    void ResetPath();

    bool IsOnSurface() const { return crowdIndex_ >= 0; }
    bool PathPending() const;
    // Walking a path: false while the path is pending, after arriving and without one.
    bool HasPath() const;
    bool IsPathPartial() const;
    // Where the current (or last) path ends; the agent's position when it never had one.
    Vector3 PathEndPosition() const;
    // Along the path to its end; 0 without a path, infinite while the path is pending.
    float RemainingDistance() const;
    // The destination last asked for.
    const Vector3& Destination() const { return destination_; }
    Vector3 Velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    // Where the agent is with its current destination.
    enum class Route {
        None,
        Following,      // the crowd steers along the path (or is still searching it)
        FinalApproach,  // the last straight stretch, steered at full speed to the end
        Arrived,
    };
    // What the crowd was last told about this agent, to notice changes.
    struct CrowdParameters {
        float speed = -1.0f;
        float acceleration = -1.0f;
        float radius = -1.0f;
        float height = -1.0f;
        int priority = -1;
        bool avoidsObstacles = true;
        bool operator==(const CrowdParameters&) const = default;
    };

    // Called by the system around its crowd steps.
    void PrepareForStep();
    void AfterCrowdStep(float step);
    void WriteBack();
    void ForgetSystem();

    bool Attach(const Vector3& position);
    void Detach();
    bool RequestPath(const Vector3& destination);
    void FollowTransform();
    CrowdParameters CurrentParameters() const;
    void ApplyParameters();
    void FillParameters(dtCrowdAgentParams& params) const;
    void AdvanceFollowing(const dtCrowdAgent& agent, float step);
    void AdvanceFinalApproach(const dtCrowdAgent& agent, float step);
    void SteerFinalApproach(const dtCrowdAgent& agent);
    void Arrive(bool snapToEnd);
    float EffectiveSpeed() const { return isStopped ? 0.0f : speed; }
    bool StopsOnTheEnd() const;
    float ArrivalReach(const dtCrowdAgent& agent, float step) const;
    float FinalApproachRange(const dtCrowdAgent& agent, float step) const;
    float FullPathLength(const dtCrowdAgent& agent) const;
    const dtCrowdAgent* CrowdAgent() const;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    Route route_ = Route::None;
    bool partial_ = false;
    Vector3 destination_;
    Vector3 pathEnd_;
    Vector3 lastWrittenPosition_;
    uint64_t surfaceRevision_ = 0;  // of the surface when the final approach began
    CrowdParameters applied_;
    bool warnedCrowdFull_ = false;
};

}  // namespace engine::navigation
