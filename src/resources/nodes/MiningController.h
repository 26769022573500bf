#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "idle/ModifierController.h"
#include "interaction/InteractionController.h"
#include "player/PlayerAnimationEvents.h"
#include "player/PlayerController.h"
#include "resources/nodes/ResourceController.h"

namespace crownfield {

// A zone where the hero harvests resource nodes by hand. While the hero stands in it, the hero is in its
// Mining state, and every strike of its pick (the hero's PlayerAnimationEvents::onMine, once per swing of
// the mining clip) is one blow: it hits every node of the zone at once with `damage` hits and the mining
// prowess modifier, granting XP and throwing out pieces, and gives the mining impact feedback. A node
// depleted by a blow leaves the zone; nodes added with AddOre come back when they grow back. A zone
// without nodes cannot start, and one whose last node leaves ends the hero's interaction.
//
// The hero is the game manager's hero; without one the zone still runs, and Mine() still hits.
class MiningController : public InteractionController {
public:
    bool IsInteractable() const override;

    // One blow: hits every node of the zone in list order, takes out those left without hits and gives
    // the mining feedback at the zone. Nothing at all with no nodes.
    void Mine();

    // Adds a node unless it is in the zone already; RemoveInteractable takes it out if present.
    void AddInteractable(ResourceController* resource);
    void RemoveInteractable(ResourceController* resource);
    // A node of this zone: added now and again each time it spawns a new visual.
    void AddOre(ResourceController& resource);
    // The nodes the zone mines now, in the order they are hit.
    std::vector<ResourceController*> Ores() const;

    IdleFramework::ModifierController* MiningProwessModifier() const { return miningProwessModifier_.Get(); }
    // Scales the pieces per hit; none counts them as they are.
    void SetMiningProwessModifier(IdleFramework::ModifierController* modifier) {
        miningProwessModifier_ = modifier;
    }

    // Hits per blow.
    int32_t damage = 1;

protected:
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    PlayerController* Hero() const;
    void ListenToSwings(PlayerController& hero);
    void StopListeningToSwings();

    std::vector<engine::Handle<ResourceController>> ores_;
    engine::Handle<IdleFramework::ModifierController> miningProwessModifier_;
    engine::Handle<PlayerAnimationEvents> swings_;
    engine::ListenerId swingListener_ = 0;
};

}  // namespace crownfield
