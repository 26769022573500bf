/*
 * Walks a scene object over the navigation surface by means of an agent in the Detour crowd.
 * PrepareForStep passes the object's position and settings to the crowd, AfterCrowdStep reads the
 * outcome and advances route_, and WriteBack copies the agent's place to the transform; they
 * belong around a crowd step in that order. A route goes from None to Following, then to Arrived,
 * often by way of FinalApproach, where this code steers instead of the crowd. A crowdIndex_ of -1
 * means the object has no crowd agent, and lastWrittenPosition_ is how moves made by the game are
 * noticed.
 */
#include "engine/navigation/NavigationAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/DetourVector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Log.h"

namespace engine::navigation {
namespace {

// Closer than this to the end counts as on it.
constexpr float kArrivalTolerance = 0.01f;
// A position further than this from the one last written means the game moved the object itself.
constexpr float kMovedByHandSqr = 1e-6f;

// Height is left out, as in the dtVdist2D distances this is compared with.
float HorizontalLength(const float* v) {
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

// The walkable point nearest `point` within the crowd's placement distance.
bool FindPlacement(const NavigationSystem& system, const Vector3& point, dtPolyRef& polygon,
                   DetourVector& onSurface) {
    static const dtQueryFilter filter;
    const float reach = system.Settings().placementDistance;
    // The search region is a box, so `reach` applies to each axis separately, height included.
    const float halfExtents[3] = {reach, reach, reach};
    const DetourVector centre(point);
    // Detour reports success even when the box holds no polygon, so the reference tells whether
    // one was found, not the status.
    polygon = 0;
    system.Surface().DetourQuery().findNearestPoly(centre.xyz, halfExtents, &filter, &polygon, onSurface.xyz);
    return polygon != 0;
}

// Length of the crowd's look-ahead corners, when they reach the end of the path.
bool DistanceThroughCorners(const dtCrowdAgent& agent, float& distance) {
    // With no corner ahead, the straight distance to the corridor's target is what remains.
    if (agent.ncorners == 0) {
        distance = dtVdist2D(agent.npos, agent.corridor.getTarget());
        return true;
    }
    // The crowd keeps only the next few corners. Unless the last one is flagged as the end, their
    // sum is too short and the agent would seem to arrive early.
    if ((agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
        return false;
    // Corners 3 units ahead and then 4 units further on give 7.
    distance = dtVdist2D(agent.npos, &agent.cornerVerts[0]);
    for (int i = 1; i < agent.ncorners; ++i)
        distance += dtVdist2D(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
    return true;
}

// These states run from the request until the crowd has an answer, valid or failed.
bool IsSearching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Copies the settings only. The crowd index, the route and the system link stay behind, because
// two objects sharing one index would move and remove the same crowd agent.
NavigationAgent::NavigationAgent(const NavigationAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      avoidancePriority(other.avoidancePriority),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped) {}

NavigationAgent::~NavigationAgent() {
    if (system_ != nullptr) {
        // The crowd agent is removed first, while system_ still leads to the crowd.
        Detach();
        system_->Unregister(*this);
    }
}

void NavigationAgent::OnEnable() {
    NavigationSystem* system = GetWorld().GetServices().Find<NavigationSystem>();
    if (system == nullptr)
        return;
    // Attach uses system_ without checking it, so registration has to come first.
    system->Register(*this);
    // A failure here is not final: PrepareForStep tries again before each step.
    Attach(GetTransform().GetPosition());
}

void NavigationAgent::OnDisable() {
    if (system_ != nullptr) {
        Detach();
        system_->Unregister(*this);
    }
    route_ = Route::None;
}

// Cuts the link without calling the system or its crowd, unlike OnDisable. Afterwards the
// destructor and Detach find nothing to release.
void NavigationAgent::ForgetSystem() {
    system_ = nullptr;
    crowdIndex_ = -1;
    route_ = Route::None;
}

bool NavigationAgent::SetDestination(const Vector3& destination) {
    if (system_ == nullptr)
        return false;
    // If the game has moved the object, the crowd agent is placed there first, so the new path
    // starts from the object's real position.
    FollowTransform();
    if (!IsOnSurface() && !Attach(GetTransform().GetPosition()))
        return false;
    if (!RequestPath(destination))
        return false;
    // Stored only on success, and as the point asked for rather than the one found on the surface,
    // so that a later search starts from the original wish.
    destination_ = destination;
    return true;
}

bool NavigationAgent::Warp(const Vector3& position) {
    if (system_ == nullptr)
        return false;
    dtPolyRef polygon = 0;
    DetourVector onSurface;
    // Looked up before anything is given up: a warp to a place without a surface leaves the agent
    // and its route as they were.
    if (!FindPlacement(*system_, position, polygon, onSurface))
        return false;
    Detach();
    route_ = Route::None;
    if (!Attach(onSurface.ToVector3()))
        return false;
    GetTransform().SetPosition(onSurface.ToVector3());
    // Read back from the transform, so that a rounding difference there is not taken for a move by
    // the game.
    lastWrittenPosition_ = GetTransform().GetPosition();
    return true;
}

// The agent keeps its place in the crowd and can still be pushed by others; only its target goes.
void NavigationAgent::ResetPath() {
    if (IsOnSurface())
        system_->Crowd().resetMoveTarget(crowdIndex_);
    route_ = Route::None;
    partial_ = false;
}

bool NavigationAgent::PathPending() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return route_ == Route::Following && agent != nullptr && IsSearching(agent->targetState);
}

bool NavigationAgent::HasPath() const {
    // Steering by velocity replaces the crowd's target state, so targetState no longer reads as
    // valid on this stretch and route_ has to answer.
    if (route_ == Route::FinalApproach)
        return true;
    const dtCrowdAgent* agent = CrowdAgent();
    return route_ == Route::Following && agent != nullptr && agent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Stays true after arrival, so a caller can tell reaching the destination from stopping at the
// nearest reachable point.
bool NavigationAgent::IsPathPartial() const {
    return partial_ && (HasPath() || route_ == Route::Arrived);
}

Vector3 NavigationAgent::PathEndPosition() const {
    return route_ == Route::None ? GetTransform().GetPosition() : pathEnd_;
}

float NavigationAgent::RemainingDistance() const {
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr || route_ == Route::None)
        return 0.0f;
    // Infinity keeps a caller that compares against a small distance from taking an unfinished
    // search for an arrival.
    if (PathPending())
        return std::numeric_limits<float>::infinity();
    if (route_ == Route::Following)
        return HasPath() ? FullPathLength(*agent) : 0.0f;
    // Covers the final approach and the time after arrival. With a stoppingDistance of 2 the
    // result can stay near 2 once arrived.
    return dtVdist2D(agent->npos, DetourVector(pathEnd_).xyz);
}

Vector3 NavigationAgent::Velocity() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr ? DetourVector::FromArray(agent->vel) : Vector3{};
}

// Null covers both an unregistered component and one without a place in the crowd, so the queries
// above need only one check.
const dtCrowdAgent* NavigationAgent::CrowdAgent() const {
    if (system_ == nullptr || crowdIndex_ < 0)
        return nullptr;
    return system_->Crowd().getAgent(crowdIndex_);
}

// Needs system_ set and no current crowd agent, since a successful call overwrites crowdIndex_ and
// the old agent could no longer be removed. On failure the members that describe the placement are
// unchanged.
bool NavigationAgent::Attach(const Vector3& position) {
    dtPolyRef polygon = 0;
    DetourVector onSurface;
    if (!FindPlacement(*system_, position, polygon, onSurface))
        return false;
    dtCrowdAgentParams params{};
    FillParameters(params);
    const int index = system_->Crowd().addAgent(onSurface.xyz, &params);
    if (index < 0) {
        // PrepareForStep retries each step, so without this flag a full crowd would repeat the
        // warning each time.
        if (!warnedCrowdFull_)
            Log::Warning("[Navigation] the crowd is full (maxAgents); '" + GetObject().GetName() +
                         "' waits off the surface");
        warnedCrowdFull_ = true;
        return false;
    }
    crowdIndex_ = index;
    applied_ = CurrentParameters();
    // Keeps the position asked for, not the one on the surface. The transform still holds the
    // former, and storing the latter could make FollowTransform see a move and attach again.
    lastWrittenPosition_ = position;
    return true;
}

void NavigationAgent::Detach() {
    if (system_ != nullptr && crowdIndex_ >= 0)
        system_->Crowd().removeAgent(crowdIndex_);
    // The crowd may give the index to another agent, so it must not be used after removal.
    crowdIndex_ = -1;
}

// Needs an agent in the crowd. It does not touch destination_, so FollowTransform and
// PrepareForStep can pass that member in to search again; on failure route_ and pathEnd_ keep
// their values.
bool NavigationAgent::RequestPath(const Vector3& destination) {
    dtPolyRef polygon = 0;
    DetourVector onSurface;
    if (!FindPlacement(*system_, destination, polygon, onSurface))
        return false;
    if (!system_->Crowd().requestMoveTarget(crowdIndex_, polygon, onSurface.xyz))
        return false;
    // Provisional: AdvanceFollowing replaces it with the corridor's target, which lies elsewhere
    // when the path is partial.
    pathEnd_ = onSurface.ToVector3();
    partial_ = false;
    route_ = Route::Following;
    return true;
}

void NavigationAgent::FollowTransform() {
    if (!IsOnSurface())
        return;
    const Vector3 position = GetTransform().GetPosition();
    // The limit is squared, so moves of up to 0.001 units are ignored.
    if ((position - lastWrittenPosition_).SqrMagnitude() <= kMovedByHandSqr)
        return;
    // Taken before route_ is cleared. An agent that had already arrived does not set off again
    // after being moved.
    const bool wasWalking = route_ == Route::Following || route_ == Route::FinalApproach;
    Detach();
    route_ = Route::None;
    if (Attach(position) && wasWalking)
        RequestPath(destination_);
}

NavigationAgent::CrowdParameters NavigationAgent::CurrentParameters() const {
    const dtCrowdAgent* agent = CrowdAgent();
    // The neighbour count comes from the crowd's last step, so this value can change without any
    // setting being touched.
    const bool othersNear = agent != nullptr && agent->nneis > 0;
    return {EffectiveSpeed(), acceleration,      radius,
            height,           avoidancePriority, othersNear && route_ != Route::FinalApproach};
}

void NavigationAgent::FillParameters(dtCrowdAgentParams& params) const {
    const float size = std::max(radius, 0.01f);
    params.radius = size;
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = std::max(acceleration, 0.0f);
    params.maxSpeed = std::max(EffectiveSpeed(), 0.0f);
    // A radius of 0.5 looks for neighbours within 6 units and shortens paths over 15.
    params.collisionQueryRange = size * 12.0f;
    params.pathOptimizationRange = size * 30.0f;
    params.separationWeight = AvoidancePriority::SeparationWeight(avoidancePriority);
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // The avoidance shies away from the surface's edges as well as from other agents, slowing agents that
    // walk towards an edge, although the surface is already shrunk by their radius. So it is on only while
    // other agents are near, and off over the last stretch so that ends by an edge can be reached
    // (crowding agents are still pushed apart there).
    if (CurrentParameters().avoidsObstacles)
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = static_cast<unsigned char>(system_->Settings().avoidanceQuality);
    params.queryFilterType = 0;
    params.userData = nullptr;
}

void NavigationAgent::ApplyParameters() {
    const CrowdParameters wanted = CurrentParameters();
    // Runs before and after a crowd step, so the crowd is updated only when a value differs from
    // those last applied.
    if (wanted == applied_)
        return;
    dtCrowdAgentParams params{};
    FillParameters(params);
    system_->Crowd().updateAgentParameters(crowdIndex_, &params);
    applied_ = wanted;
}

// The order matters: a move by the game is taken over first, then a missing agent is placed, and
// only then are there parameters to update and an agent to steer.
void NavigationAgent::PrepareForStep() {
    FollowTransform();
    if (!IsOnSurface() && !Attach(GetTransform().GetPosition()))
        return;
    ApplyParameters();
    if (route_ != Route::FinalApproach)
        return;
    // The end may have gone with a removed tile: search again rather than push against an edge.
    if (system_->Surface().Revision() != surfaceRevision_) {
        // Success puts the route back to Following, so the crowd leads again until the end is
        // near.
        if (!RequestPath(destination_))
            ResetPath();
        return;
    }
    // Steered afresh before the step, because the speed setting may have changed since the last
    // one.
    SteerFinalApproach(*CrowdAgent());
}

void NavigationAgent::AfterCrowdStep(float step) {
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr)
        return;
    if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
        // Its tile went away under it.
        Detach();
        // PrepareForStep will try to place the agent again, but it will stand still until it gets
        // a new destination.
        route_ = Route::None;
        return;
    }
    if (route_ == Route::Following)
        AdvanceFollowing(*agent, step);
    else if (route_ == Route::FinalApproach)
        AdvanceFinalApproach(*agent, step);
    // The step may have changed the neighbours, and the route may have entered or left the final
    // approach; both decide whether avoidance is on.
    if (IsOnSurface())
        ApplyParameters();
}

void NavigationAgent::AdvanceFollowing(const dtCrowdAgent& agent, float step) {
    // The search failed or the target was dropped, so there is nothing left to follow.
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED || agent.targetState == DT_CROWDAGENT_TARGET_NONE) {
        route_ = Route::None;
        return;
    }
    // Still searching: the corridor does not lead to the destination yet, so its end must not be
    // read as an arrival.
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID)
        return;
    // Read again at each step, because the crowd can replan while the agent walks.
    partial_ = agent.partial;
    pathEnd_ = DetourVector::FromArray(agent.corridor.getTarget());
    float remaining = 0.0f;
    if (!DistanceThroughCorners(agent, remaining))
        return;
    if (remaining <= ArrivalReach(agent, step)) {
        Arrive(StopsOnTheEnd());
    } else if (agent.ncorners <= 1 && remaining <= FinalApproachRange(agent, step)) {
        // The crowd slows agents down over the last stretch; we walk it at full speed instead.
        route_ = Route::FinalApproach;
        // Lets PrepareForStep notice that the surface has changed since this straight line was
        // chosen.
        surfaceRevision_ = system_->Surface().Revision();
        SteerFinalApproach(agent);
    }
}

void NavigationAgent::AdvanceFinalApproach(const dtCrowdAgent& agent, float step) {
    // A straight line is enough, since this stretch begins with at most one corner left.
    const float remaining = dtVdist2D(agent.npos, DetourVector(pathEnd_).xyz);
    if (remaining <= ArrivalReach(agent, step))
        Arrive(StopsOnTheEnd());
    else
        SteerFinalApproach(agent);
}

void NavigationAgent::SteerFinalApproach(const dtCrowdAgent& agent) {
    const Vector3 position = DetourVector::FromArray(agent.npos);
    Vector3 toEnd = pathEnd_ - position;
    // Without the height, the full speed goes into horizontal movement on slopes too.
    toEnd.y = 0.0f;
    const DetourVector velocity(toEnd.Normalized() * EffectiveSpeed());
    system_->Crowd().requestMoveVelocity(crowdIndex_, velocity.xyz);
}

bool NavigationAgent::StopsOnTheEnd() const {
    // Such a small distance asks for the exact end, so Arrive moves the agent onto it; a larger
    // one leaves it where it is.
    return stoppingDistance <= kArrivalTolerance;
}

float NavigationAgent::ArrivalReach(const dtCrowdAgent& agent, float step) const {
    if (!StopsOnTheEnd())
        return stoppingDistance;
    // Within one step of the end: the next step would reach or pass it.
    return std::max(kArrivalTolerance, HorizontalLength(agent.vel) * step);
}

float NavigationAgent::FinalApproachRange(const dtCrowdAgent& agent, float step) const {
    // The crowd's own slow-down starts two radii from the end.
    return agent.params.radius * 2.0f + EffectiveSpeed() * step;
}

void NavigationAgent::Arrive(bool snapToEnd) {
    dtCrowd& crowd = system_->Crowd();
    dtCrowdAgent* agent = crowd.getEditableAgent(crowdIndex_);
    if (snapToEnd) {
        const DetourVector end(pathEnd_);
        // The corridor moves along the surface and the agent takes its resulting position, so the
        // two agree when the next path starts.
        agent->corridor.movePosition(end.xyz, &system_->Surface().DetourQuery(),
                                     crowd.getFilter(agent->params.queryFilterType));
        dtVcopy(agent->npos, agent->corridor.getPos());
    }
    crowd.resetMoveTarget(crowdIndex_);
    // The crowd changes velocity only as fast as the acceleration allows, so a leftover velocity
    // would carry the agent past the end.
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    route_ = Route::Arrived;
}

// Measures the whole corridor, where DistanceThroughCorners sees only the corners just ahead. It
// runs a path query and allocates on each call, so frequent use of RemainingDistance has a cost.
float NavigationAgent::FullPathLength(const dtCrowdAgent& agent) const {
    const dtPathCorridor& corridor = agent.corridor;
    // Room for both ends and the crossings between polygons: 10 polygons give 12 corners, or 36
    // floats.
    const int maxCorners = corridor.getPathCount() + 2;
    std::vector<float> corners(static_cast<size_t>(maxCorners) * 3);
    int cornerCount = 0;
    system_->Surface().DetourQuery().findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(),
                                                      corridor.getPathCount(), corners.data(), nullptr,
                                                      nullptr, &cornerCount, maxCorners);
    float length = 0.0f;
    const float* from = agent.npos;
    // The first corner is the start itself and adds nothing; if none are found the length is 0.
    for (int i = 0; i < cornerCount; ++i) {
        length += dtVdist2D(from, &corners[static_cast<size_t>(i) * 3]);
        from = &corners[static_cast<size_t>(i) * 3];
    }
    return length;
}

void NavigationAgent::WriteBack() {
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr)
        return;
    Transform& transform = GetTransform();
    transform.SetPosition(DetourVector::FromArray(agent->npos));
    // FollowTransform compares against this value, so each write to the position must be followed
    // by this line or it would pass for a move by the game.
    lastWrittenPosition_ = transform.GetPosition();
    if (!updateRotation)
        return;
    // Without the vertical part the object stays upright on slopes.
    const Vector3 facing{agent->vel[0], 0.0f, agent->vel[2]};
    // Below 0.01 units per second the direction means little, so the object keeps its last facing.
    if (facing.SqrMagnitude() > 1e-4f)
        transform.SetRotation(Quaternion::LookRotation(facing));
}

}  // namespace engine::navigation
