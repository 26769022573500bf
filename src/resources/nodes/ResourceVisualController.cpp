/*
 * Turns the events of the ResourceController on the same object into what the player sees. Awake
 * reduces the template to the chosen variant. The first hit on a fresh visual gathers its fragment
 * pieces, and every hit then shakes the visual, shows a burst and sheds a share of those pieces.
 * Spawn events make the new visual grow in, and collectible events place the piece and throw it
 * upwards. The piece list belongs to one visual and is rebuilt at its first hit, so it must not be
 * used across a respawn. Listeners are attached only while the component is enabled.
 */
#include "resources/nodes/ResourceVisualController.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace crownfield {

namespace {

// The object and its descendants on `layer`, parents before children.
std::vector<engine::SceneObject*> ObjectsOnLayer(engine::SceneObject& root, int layer) {
    std::vector<engine::SceneObject*> found;
    // A std::function because the lambda calls itself, which a plain lambda cannot do by name.
    const std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
        if (object.GetLayer() == layer)
            found.push_back(&object);
        for (engine::SceneObject* child : object.GetChildren())
            walk(*child);
    };
    // A negative layer means there is no such layer; the result is then empty and the tree is not
    // walked.
    if (layer >= 0)
        walk(root);
    return found;
}

}  // namespace

// Pieces destroyed since the list was made are left out, so the result can be shorter than the
// stored list.
std::vector<engine::SceneObject*> ResourceVisualController::Pieces() const {
    std::vector<engine::SceneObject*> pieces;
    for (const engine::Handle<engine::SceneObject>& piece : pieces_) {
        if (engine::SceneObject* alive = piece.Get())
            pieces.push_back(alive);
    }
    return pieces;
}

void ResourceVisualController::Awake() {
    resource_ = GetObject().GetComponent<ResourceController>();
    KeepChosenVariant();
}

void ResourceVisualController::KeepChosenVariant() {
    engine::SceneObject* content = content_.Get();
    if (content == nullptr)
        return;
    // The first child of the chosen name stays; every other child goes, also a second one of that name.
    const std::vector<engine::SceneObject*> variants = content->GetChildren();
    engine::SceneObject* kept = nullptr;
    for (engine::SceneObject* variant : variants) {
        if (variant->GetName() == variant_) {
            kept = variant;
            break;
        }
    }
    if (kept == nullptr && !variants.empty()) {
        kept = variants.front();
        // A single child with no variant asked for is the normal plain template, so it is kept
        // silently. With several children, or a name that was not found, the fallback is logged.
        if (variants.size() > 1 || !variant_.empty()) {
            engine::Log::Warning("[ResourceVisualController] '" + GetObject().GetName() +
                                 "' has no variant '" + variant_ + "'; it keeps its first, '" +
                                 kept->GetName() + "'");
        }
    }
    for (engine::SceneObject* variant : variants) {
        if (variant != kept)
            GetWorld().Destroy(*variant);
    }
}

void ResourceVisualController::OnEnable() {
    // Looks the node up again if Awake has not found it, for instance because it was added later.
    if (!resource_)
        resource_ = GetObject().GetComponent<ResourceController>();
    ResourceController* node = resource_.Get();
    if (node == nullptr)
        return;
    // The returned tokens are kept so that OnDisable removes exactly these listeners; without
    // that, enabling again would make each event act twice.
    hitListener_ = node->onHit.AddListener(
        GetLifetime(), [this](ResourceController& sender, const ResourceHitEventArgs& args) {
            OnResourceHit(sender, args);
        });
    spawnListener_ = node->onSpawn.AddListener(
        GetLifetime(),
        [this](ResourceController&, const ResourceSpawnEventArgs& args) { OnResourceSpawn(args); });
    collectibleListener_ = node->onSpawnCollectible.AddListener(
        GetLifetime(), [this](ResourceController&, const SpawnCollectibleEventArgs& args) {
            OnResourceSpawnCollectible(args);
        });
}

void ResourceVisualController::OnDisable() {
    if (ResourceController* node = resource_.Get()) {
        node->onHit.RemoveListener(hitListener_);
        node->onSpawn.RemoveListener(spawnListener_);
        node->onSpawnCollectible.RemoveListener(collectibleListener_);
    }
}

void ResourceVisualController::OnResourceHit(ResourceController& node, const ResourceHitEventArgs& args) {
    // Raised before the node counts the hit: a full count is the first hit on this visual.
    if (node.CurrentHits() == node.Hits())
        PreparePieces();
    engine::SceneObject* visual = node.SpawnedResource();
    if (const std::optional<engine::Vector3> strength = ShakeStrength(); strength && visual != nullptr)
        Shake(*visual, *strength);
    // The burst does not depend on a visual or a shake, so it shows for nodes whose ShakeStrength
    // is empty too.
    ShowHitFx();
    ShedPieces(args.hits);
}

void ResourceVisualController::PreparePieces() {
    // Cleared before the visual is looked up, so without one nothing of the previous visual is
    // left to shed.
    pieces_.clear();
    piecesPerHit_ = 0;
    ResourceController* node = resource_.Get();
    engine::SceneObject* visual = node != nullptr ? node->SpawnedResource() : nullptr;
    if (visual == nullptr)
        return;
    std::vector<engine::SceneObject*> pieces =
        ObjectsOnLayer(*visual, engine::Layers::NameToLayer(FRAGMENT_LAYER));
    if (style_.highestFirst) {
        // Sorted by world height, top first, so that a crown comes down from above. The stable
        // sort keeps pieces of equal height in the order they were found.
        std::stable_sort(pieces.begin(), pieces.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
            return a->GetTransform().GetPosition().y > b->GetTransform().GetPosition().y;
        });
    }
    const float ground = GetTransform().GetPosition().y;
    for (engine::SceneObject* piece : pieces) {
        if (style_.piecesFall) {
            // Held still on the visual until the piece is shed.
            auto& body = piece->GetOrAddComponent<engine::physics::Body>();
            body.SetGroundHeight(ground);
            body.SetEnabled(false);
        }
        // Stored as handles because a piece or the whole visual can be destroyed between two hits.
        pieces_.emplace_back(piece);
    }
    const auto count = static_cast<int32_t>(pieces_.size());
    // Rounded up so that the last hit leaves no piece behind: 7 pieces over 3 hits give (7 + 2) /
    // 3 = 3, shed as 3, 3 and 1, where rounding down would leave one. It relies on Hits() being at
    // least 1. Without pieces it gives 0.
    piecesPerHit_ = (count + node->Hits() - 1) / node->Hits();
}

void ResourceVisualController::Shake(engine::SceneObject& visual, const engine::Vector3& strength) {
    // A shake returns to where it started: one started mid-shake would keep the tilt of the moment.
    shake_.Complete();
    shake_ = engine::ShakeRotation(visual.GetTransform(), SHAKE_SECONDS, strength, SHAKE_VIBRATO,
                                   SHAKE_RANDOMNESS, /*fadeOut=*/true);
}

void ResourceVisualController::ShowHitFx() const {
    const engine::SceneObject* effect = hitFx_.Get();
    if (effect == nullptr)
        return;
    const engine::Vector3 at = GetTransform().GetPosition() + engine::Vector3{0.0f, HIT_FX_HEIGHT, 0.0f};
    engine::SceneObject& copy = GetWorld().Instantiate(*effect, at, effect->GetTransform().GetRotation());
    // The template is kept inactive, so the copy has to be switched on to be seen.
    copy.SetActive(true);
}

void ResourceVisualController::ShedPieces(int32_t hits) {
    if (piecesPerHit_ <= 0)
        return;
    for (int32_t hit = 0; hit < hits && !pieces_.empty(); ++hit) {
        const auto count = std::min(static_cast<size_t>(piecesPerHit_), pieces_.size());
        // The share is copied and taken off the list before it is animated, so no piece is shed
        // twice. Pieces already destroyed still count towards the share and are merely skipped.
        const std::vector<engine::Handle<engine::SceneObject>> shed(pieces_.begin(), pieces_.begin() + count);
        pieces_.erase(pieces_.begin(), pieces_.begin() + count);
        for (const engine::Handle<engine::SceneObject>& piece : shed) {
            if (engine::SceneObject* alive = piece.Get())
                Shed(*alive);
        }
    }
}

void ResourceVisualController::Shed(engine::SceneObject& piece) const {
    if (style_.piecesFall) {
        if (auto* body = piece.GetComponent<engine::physics::Body>())
            body->SetEnabled(true);
    }
    // The callback holds a handle by value, not a reference or this, because the piece and this
    // component may both be gone before the tween ends.
    const engine::Handle<engine::SceneObject> handle(&piece);
    // A falling piece waits before shrinking so that its fall can be seen; others shrink at once.
    engine::Scale(piece.GetTransform(), 0.0f, SHRINK_SECONDS)
        .SetDelay(style_.piecesFall ? FALLING_PIECE_DELAY : 0.0f)
        .OnComplete([handle] {
            if (engine::SceneObject* gone = handle.Get())
                gone->GetWorld().Destroy(*gone, PIECE_LINGER_SECONDS);
        });
}

void ResourceVisualController::OnResourceSpawn(const ResourceSpawnEventArgs& args) {
    // An instant spawn stands at full size straight away, without growing.
    if (args.instant || args.spawnedResource == nullptr)
        return;
    if (!style_.growEachPiece) {
        GrowIn(*args.spawnedResource);
        return;
    }
    // Only the fragments grow from nothing here; the other parts of the visual, such as a field's
    // soil, appear at full size.
    for (engine::SceneObject* piece :
         ObjectsOnLayer(*args.spawnedResource, engine::Layers::NameToLayer(FRAGMENT_LAYER)))
        GrowIn(*piece);
}

void ResourceVisualController::GrowIn(engine::SceneObject& object) const {
    engine::Transform& transform = object.GetTransform();
    // Read before the scale is set to zero, as it is the size to return to. The object swells past
    // it by GROW_OVERSHOOT and then settles back.
    const engine::Vector3 full = transform.GetLocalScale();
    transform.SetLocalScale(engine::Vector3::Zero());
    engine::Sequence::Create()
        .Append(engine::Scale(transform, full * GROW_OVERSHOOT, GROW_SECONDS))
        .Append(engine::Scale(transform, full, SETTLE_SECONDS))
        .SetLink(object.GetLifetime());
}

void ResourceVisualController::OnResourceSpawnCollectible(const SpawnCollectibleEventArgs& args) {
    CollectibleController* piece = args.spawnedCollectible;
    if (piece == nullptr)
        return;
    const engine::Vector3 origin = GetTransform().GetPosition();
    // The random offset of up to one unit keeps several pieces from the same hit from starting at
    // the same point.
    piece->GetTransform().SetPosition(origin + engine::Vector3{0.0f, COLLECTIBLE_HEIGHT, 0.0f} +
                                      SceneRandom().InsideUnitSphere());
    if (auto* body = piece->GetObject().GetComponent<engine::physics::Body>()) {
        // The pieces land at the height of the node's foot, not at the height they start from.
        body->SetGroundHeight(origin.y);
        body->AddImpulse({0.0f, COLLECTIBLE_IMPULSE, 0.0f});
    }
}

// Returns a reference, so each draw advances the shared generator. The component's own one serves
// only when the object is in no scene.
engine::Random& ResourceVisualController::SceneRandom() {
    engine::Scene* scene = GetObject().GetScene();
    return scene != nullptr ? scene->GetRandom() : ownRandom_;
}

}  // namespace crownfield
