#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleBurst.h"

namespace crownfield {

// A capture aid for recording footage: the keys M, F, L and I each play one resource's particle effect
// (money, fruit, log, iron) in the frame they are pressed.
//
// Only where the developer tools are on (GameSettings::CheatsEnabled): elsewhere it removes itself at
// creation and no key does anything.
class playMoneyPart : public engine::Component {
public:
    void SetMoneyPart(engine::render::ParticleBurst* part) { moneyPart_ = part; }
    void SetFruitPart(engine::render::ParticleBurst* part) { fruitPart_ = part; }
    void SetLogPart(engine::render::ParticleBurst* part) { logPart_ = part; }
    void SetIronPart(engine::render::ParticleBurst* part) { ironPart_ = part; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::render::ParticleBurst> moneyPart_;
    engine::Handle<engine::render::ParticleBurst> fruitPart_;
    engine::Handle<engine::render::ParticleBurst> logPart_;
    engine::Handle<engine::render::ParticleBurst> ironPart_;
};

}  // namespace crownfield
