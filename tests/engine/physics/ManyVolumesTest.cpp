#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "PhysicsTestScene.h"

namespace engine::physics::test {
namespace {

// A few hundred spheres of many sizes on both sides of the origin, a few larger than a neighbourhood and
// one larger than the field, drifting and now and then jumping across it. After every step the pairs the
// reports add up to are exactly the pairs of spheres closer than their radii (pairs within a hair of
// touching are left out: which side they fall on is the shapes' tolerance), each heard by both sides.
TEST_F(PhysicsScene, TheReportsOfAFieldAddUpToThePairsThatOverlap) {
    constexpr int kBalls = 200;
    std::mt19937 random(5);
    auto uniform = [&](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    std::vector<SceneObject*> balls;
    std::vector<float> radii;
    std::vector<int> hears(kBalls * kBalls, 0);  // [listener * kBalls + other]: enters less leaves
    std::unordered_map<const TriggerVolume*, int> indexOf;
    for (int i = 0; i < kBalls; ++i) {
        const float radius = i == 0 ? 120.0f : i % 25 == 0 ? uniform(4.0f, 12.0f) : uniform(0.2f, 1.5f);
        SceneObject& object = Spawn("ball", {uniform(-30, 30), 0, uniform(-30, 30)});
        auto& sphere = object.AddComponent<SphereVolume>();
        sphere.SetRadius(radius);
        indexOf[&sphere] = i;
        sphere.onTriggerEnter.AddListener(
            [&, i](TriggerVolume& other) { ++hears[i * kBalls + indexOf.at(&other)]; });
        sphere.onTriggerExit.AddListener(
            [&, i](TriggerVolume& other) { --hears[i * kBalls + indexOf.at(&other)]; });
        balls.push_back(&object);
        radii.push_back(radius);
    }
    for (int step = 0; step < 30; ++step) {
        for (int i = 1; i < kBalls; ++i) {
            Transform& transform = balls[i]->GetTransform();
            if (uniform(0, 1) < 0.05f) {
                transform.SetPosition({uniform(-30, 30), 0, uniform(-30, 30)});
            } else {
                transform.Translate({uniform(-0.4f, 0.4f), 0, uniform(-0.4f, 0.4f)});
            }
        }
        Frame();
        for (int i = 0; i < kBalls; ++i) {
            const Vector3 at = balls[i]->GetTransform().GetPosition();
            for (int j = i + 1; j < kBalls; ++j) {
                const Vector3 between = at - balls[j]->GetTransform().GetPosition();
                const float gap = std::hypot(between.x, between.z) - radii[i] - radii[j];
                if (std::abs(gap) < 1e-3f)
                    continue;
                const int expected = gap < 0.0f ? 1 : 0;
                ASSERT_EQ(hears[i * kBalls + j], expected) << i << " hears " << j << " at step " << step;
                ASSERT_EQ(hears[j * kBalls + i], expected) << j << " hears " << i << " at step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace engine::physics::test
