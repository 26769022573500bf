#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace {

// A chain of `depth` objects, each offset, turned and scaled a little against its parent, like a rig's
// part inside a building inside a tile inside a kingdom. Returns the innermost one.
engine::SceneObject& BuildChain(engine::World& world, int depth, engine::SceneObject*& root) {
    engine::SceneObject* parent = nullptr;
    root = nullptr;
    for (int level = 0; level < depth; ++level) {
        engine::SceneObject& object = world.CreateObject("link", parent);
        engine::Transform& transform = object.GetTransform();
        transform.SetLocalPosition({1.0f, 0.25f, 0.5f});
        transform.SetLocalRotation(engine::Quaternion::Euler({0.0f, 17.0f, 3.0f}));
        transform.SetLocalScale({1.01f, 1.01f, 1.01f});
        if (root == nullptr)
            root = &object;
        parent = &object;
    }
    return *parent;
}

// Reading the world position of an object `depth` levels down while nothing moves, as the physics and
// the navigation do for every collider and agent each step.
void BM_WorldPositionRead(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* root = nullptr;
    engine::SceneObject& leaf = BuildChain(world, static_cast<int>(state.range(0)), root);
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf.GetTransform().GetPosition());
}
BENCHMARK(BM_WorldPositionRead)->Arg(1)->Arg(4)->Arg(8)->Arg(16);

// The outermost object moves, then the innermost one's world position is read: the price of a change
// that reaches the whole chain.
void BM_WorldPositionReadAfterRootMoves(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* root = nullptr;
    engine::SceneObject& leaf = BuildChain(world, static_cast<int>(state.range(0)), root);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        root->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf.GetTransform().GetPosition());
    }
}
BENCHMARK(BM_WorldPositionReadAfterRootMoves)->Arg(1)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
