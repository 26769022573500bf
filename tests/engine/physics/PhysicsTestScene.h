/*
 * Gives the physics tests an engine with physics installed, helpers to place objects and volumes,
 * and a text record of trigger reports. Each TriggerJournal component appends the reports it
 * receives to a journal that the fixture or the test owns. A test typically places its objects,
 * calls Frame to run a step, and compares TakeJournal with the lines it expects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/physics/TriggerListener.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine::physics::test {

using Journal = std::vector<std::string>;

// Writes "<own object> enter|exit <other object>" for every report its object's volumes receive.
class TriggerJournal : public Component, public ITriggerListener {
public:
    // The journal is only borrowed, so it has to live for as long as reports can arrive.
    explicit TriggerJournal(Journal* journal) : journal_(journal) {}
    void OnTriggerEnter(TriggerVolume& other) override { Note("enter", other); }
    void OnTriggerExit(TriggerVolume& other) override { Note("exit", other); }

private:
    void Note(const char* what, TriggerVolume& other) {
        // The receiver comes first: "Zone enter Hero" is what Zone heard about Hero, and Hero's
        // own line reads the other way round.
        journal_->push_back(GetObject().GetName() + " " + what + " " + other.GetObject().GetName());
    }
    Journal* journal_;
};

// An engine with physics installed; each Frame() runs exactly one fixed physics step.
class PhysicsScene : public ::testing::Test {
protected:
    Engine engine;
    // Members are built in order of declaration, so `engine` has to stand above this reference.
    PhysicsWorld& physics = InstallPhysics(engine);
    Journal journal;

    World& GetWorld() { return engine.GetWorld(); }
    float FixedStep() { return engine.GetClock().FixedDeltaTime(); }
    void Frame() { engine.Step(FixedStep()); }

    SceneObject& Spawn(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject& object = GetWorld().CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // An object with a journal and a sphere volume.
    SphereVolume& Sphere(const std::string& name, const Vector3& position, float radius,
                         bool isTrigger = true, SceneObject* parent = nullptr) {
        SceneObject& object = Spawn(name, position, parent);
        object.AddComponent<TriggerJournal>(&journal);
        auto& sphere = object.AddComponent<SphereVolume>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(isTrigger);
        return sphere;
    }

    // What was reported since the last call.
    Journal TakeJournal() {
        // Swapping with an empty journal hands over the lines and clears the member at once, so
        // each line is returned only once.
        Journal taken;
        taken.swap(journal);
        return taken;
    }
};

inline int Layer(const char* name) {
    return Layers::NameToLayer(name);
}

inline LayerMask Mask(std::initializer_list<std::string_view> names) {
    return LayerMask{Layers::GetMask(names)};
}

}  // namespace engine::physics::test
