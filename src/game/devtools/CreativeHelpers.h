#pragma once

#include <vector>

#include "construction/BuildController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// A capture aid for recording footage: at creation every active tile of the scene opens and the
// construction zones on or under `buildings` (active ones, in list order) are collected; the B key then
// completes them all, with their animations, once.
//
// Only where the developer tools are on (GameSettings::CheatsEnabled): elsewhere it removes itself at
// creation, opening and collecting nothing.
class CreativeHelpers : public engine::Component {
public:
    void AddBuilding(engine::SceneObject& building) { buildings_.emplace_back(&building); }
    const std::vector<engine::Handle<BuildController>>& Builds() const { return builds_; }
    bool IsBuilding() const { return isBuilding_; }

    // Completes every collected zone with its animation; only the first call does anything.
    void Build();

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> buildings_;
    std::vector<engine::Handle<BuildController>> builds_;
    bool isBuilding_ = false;
};

}  // namespace crownfield
