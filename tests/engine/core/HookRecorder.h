/*
 * Turns the order of hook calls into text that a test can compare. The overrides pass their hook's
 * name to one helper, which appends to a journal owned by the test; recorders that share a journal
 * show the order across components.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

// Appends "<label>.<hook>" to a shared journal for every hook the world calls.
class HookRecorder : public Component {
public:
    // The journal is borrowed, must not be null and has to outlive the component, whose last entry
    // may come as late as the world's teardown.
    HookRecorder(std::vector<std::string>* journal, std::string label, int order = 0)
        : journal_(journal), label_(std::move(label)), order_(order) {}

    // Components with a lower value get their hooks earlier.
    int ExecutionOrder() const override { return order_; }
    const std::string& Label() const { return label_; }

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

    std::vector<std::string>* journal_;
    std::string label_;
    int order_;
};

}  // namespace engine::testing
