#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

class CollectibleController;
class ResourceController;

// What a resource node announces to its looks, its harvesters and the tutorial. Each event passes the
// node that raised it.

// An accepted hit, raised before the node counts it.
struct ResourceHitEventArgs {
    // The hits the caller asked for, before they were clamped to the hits left.
    int32_t hits = 0;
};

// A new visual stands in the node.
struct ResourceSpawnEventArgs {
    engine::SceneObject* spawnedResource = nullptr;
    // Only the node's first spawn, before the first frame: the visual is there at once, without growing.
    bool instant = false;
};

// The node's visual is going: the node was depleted, or replaced by a full one.
struct ResourceDestroyEventArgs {};

// A piece the node threw out, just created and carrying its amount.
struct SpawnCollectibleEventArgs {
    CollectibleController* spawnedCollectible = nullptr;
};

using ResourceHitEvent = engine::Event<ResourceController&, const ResourceHitEventArgs&>;
using ResourceSpawnEvent = engine::Event<ResourceController&, const ResourceSpawnEventArgs&>;
using ResourceDestroyEvent = engine::Event<ResourceController&, const ResourceDestroyEventArgs&>;
using SpawnCollectibleEvent = engine::Event<ResourceController&, const SpawnCollectibleEventArgs&>;

}  // namespace crownfield
