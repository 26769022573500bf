/*
 * Builds content that stays hidden until a currency reaches a threshold. Read() copies the entry
 * into UnlockSettings, and BuildUnlock() makes the root with its save identity, the controller,
 * the hidden Content and the optional camera shot. The currency and the tiles belong to other
 * entries, so LinkCount() gives the context callbacks that pass them to the controller. From there
 * UnlockWithKingdomsController does the waiting and the reveal.
 */
#include "military/conquest/KingdomUnlockBuilder.h"

#include <optional>
#include <string>
#include <vector>

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "military/StyleBuilder.h"
#include "military/conquest/CameraShotPrefab.h"
#include "military/conquest/KingdomArt.h"
#include "military/conquest/UnlockWithKingdomsController.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileController.h"
#include "tiles/TilePrefab.h"

namespace crownfield {

namespace {

struct UnlockSettings {
    SavedLevelId id;
    Placement placement;
    LevelReference economy;
    LevelReference currency;
    float threshold = 2.0f;
    LevelReference style;
    bool monument = true;
    std::vector<LevelReference> unlocks;
    std::optional<CameraShotPrefab> camera;
    float cameraDelay = 0.5f;
    float cameraTransitionInDuration = 0.8f;
    float cameraDuration = 1.5f;
};

UnlockSettings ReadUnlock(LevelNode& entry) {
    UnlockSettings unlock;
    unlock.id = entry.RequireSavedId(KingdomUnlockBuilder::kIdSpace, KingdomUnlockBuilder::kSavePrefix);
    unlock.placement = Placement::Read(entry);
    unlock.economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    // When the key is absent, a reference to "kingdoms" is put together by hand; it carries the
    // path the key would have had, so the warning in LinkCount() can still point to the place in
    // the level.
    unlock.currency =
        entry.Has("currency")
            ? entry.RequireReference("currency", IdleFramework::EconomyBuilder::kCurrencyIdSpace)
            : LevelReference{{IdleFramework::EconomyBuilder::kCurrencyIdSpace, "kingdoms"},
                             entry.PathOf("currency")};
    // Zero is not accepted: a count of nothing would already reach it.
    unlock.threshold = ReadPositive(entry, "threshold", unlock.threshold);
    // Required even when "monument" is false, although only the monument uses it.
    unlock.style = entry.RequireReference("style", StyleBuilder::kIdSpace);
    unlock.monument = entry.OptionalBool("monument", unlock.monument);
    unlock.unlocks = entry.OptionalReferenceArray("unlocks", TilePrefab::kIdSpace);
    unlock.camera = CameraShotPrefab::Read(entry, "camera");
    unlock.cameraDelay = ReadNotNegative(entry, "cameraDelay", unlock.cameraDelay);
    unlock.cameraTransitionInDuration =
        ReadNotNegative(entry, "cameraTransitionInDuration", unlock.cameraTransitionInDuration);
    unlock.cameraDuration = ReadNotNegative(entry, "cameraDuration", unlock.cameraDuration);
    return unlock;
}

void LinkCount(const UnlockSettings& settings, const engine::Handle<UnlockWithKingdomsController>& handle,
               LevelBuildContext& context) {
    // Handle and settings are captured as copies, so the callback does not rely on BuildUnlock()
    // still running or on the controller still being alive.
    context.Link(settings.economy, [handle, settings](engine::SceneObject& economy) {
        const IdleFramework::IdleManager* idle = IdleFramework::EconomyBuilder::ManagerOf(economy);
        UnlockWithKingdomsController* unlocker = handle.Get();
        if (idle == nullptr || unlocker == nullptr)
            return;
        // This has to happen before the controller loads its state: its Watch() does nothing
        // without currency data. A wrong currency id leaves the amount unset, which is why the
        // content then stays closed.
        if (IdleFramework::CurrencyController* count = idle->GetCurrency(settings.currency.target.id))
            unlocker->amount = {count->GetCurrencyData(), settings.threshold};
        else
            engine::Log::Warning("[KingdomUnlockBuilder] " + settings.currency.path + ": no currency '" +
                                 settings.currency.target.id + "' in the economy; it never opens");
    });
    for (const LevelReference& tile : settings.unlocks) {
        context.Link(tile, [handle](engine::SceneObject& object) {
            UnlockWithKingdomsController* unlocker = handle.Get();
            // A listed object without a TileController is passed over, as is every tile once the
            // controller is gone.
            if (auto* unlockable = object.GetComponent<TileController>();
                unlocker != nullptr && unlockable != nullptr)
                unlocker->AddUnlock(*unlockable);
        });
    }
}

engine::SceneObject* BuildUnlock(const UnlockSettings& settings, LevelBuildContext& context) {
    engine::SceneObject& root = context.CreateObject("Kingdom Unlock " + settings.id.level.id);
    settings.placement.ApplyTo(root.GetTransform());
    root.AddComponent<SavedEntityImplementation>().SetId(settings.id.saved);
    auto& unlocker = root.AddComponent<UnlockWithKingdomsController>();
    unlocker.cameraDelay = settings.cameraDelay;
    unlocker.cameraTransitionInDuration = settings.cameraTransitionInDuration;
    unlocker.cameraDuration = settings.cameraDuration;
    engine::SceneObject& content = context.CreateChild("Content", root);
    // Without a monument Content is still made, and the entry's children placed in it appear and
    // rise in the same way.
    if (settings.monument) {
        KingdomArt::Styled styled;
        KingdomArt::Monument(context, content, styled);
        styled.AddTo(content);
        StyleBuilder::LinkStyle(context, settings.style, content);
    }
    // Hidden until the load says otherwise, so a scene without a save shows no monument either.
    content.SetActive(false);
    unlocker.SetContent(&content);
    // Built under the root and not under Content, because Content is inactive until the reveal and
    // is then scaled up from zero, which would affect a camera inside it.
    if (settings.camera)
        unlocker.SetCamera(&settings.camera->Build(context, root));
    // Passes the controller as a handle, which the callbacks check each time before they use it.
    LinkCount(settings, unlocker, context);
    context.Register(settings.id.level, root);
    // Returned as the parent for the entry's children, so they are hidden, shown and scaled
    // together with the monument.
    return &content;
}

}  // namespace

BuildStep KingdomUnlockBuilder::Read(LevelNode& entry) const {
    const UnlockSettings settings = ReadUnlock(entry);
    return [settings](LevelBuildContext& context) -> engine::SceneObject* {
        return BuildUnlock(settings, context);
    };
}

}  // namespace crownfield
