/*
 * Reads an entry's kingdom and, once that is linked, gives the kingdom the building's style
 * controllers.
 */
#include "resources/logistics/KingdomLink.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "military/StyleController.h"
#include "military/conquest/KingdomBuilder.h"
#include "military/conquest/KingdomController.h"

namespace crownfield {

std::optional<LevelReference> ReadKingdom(LevelNode& entry) {
    return entry.OptionalReference("kingdom", KingdomBuilder::kIdSpace);
}

void JoinKingdom(LevelBuildContext& context, const std::optional<LevelReference>& kingdom,
                 engine::SceneObject& root, std::function<void(KingdomController&)> joined) {
    if (!kingdom)
        return;
    // The callback runs later, so it keeps a handle, which yields null if the building has gone,
    // rather than a reference.
    const engine::Handle<engine::SceneObject> styled(root);
    context.Link(*kingdom, [styled, joined](engine::SceneObject& object) {
        KingdomController* owner = object.GetComponent<KingdomController>();
        const engine::SceneObject* parts = styled.Get();
        if (owner == nullptr || parts == nullptr)
            return;
        for (StyleController* looks : parts->GetComponentsInChildren<StyleController>(true))
            owner->AddPaintOnCapture(*looks);
        // An empty std::function throws when called, and `joined` is empty by default.
        if (joined)
            joined(*owner);
    });
}

}  // namespace crownfield
