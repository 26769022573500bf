/*
 * Paints three groups of mesh parts in a style's colours, at once or through one tween per group.
 * Both ways end in Paint, which sets colour overrides on the matching material slots. styleData_
 * is the style shown or being blended to, and the next blend takes its starting colours from it.
 * Loading a save picks between the main style and the object's own and applies it without a blend.
 */
#include "military/StyleController.h"

#include "engine/core/SingleInstance.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

}  // namespace

void StyleController::Awake() {
    GameSave::AddListener(this);
}

void StyleController::SetCaptured(bool captured) {
    if (captured == captured_)
        return;
    captured_ = captured;
    GameSave::SetDirty(this);
}

void StyleController::SetGroup(Group group, const Renderers& renderers) {
    // Replaces an earlier list; even an empty one marks the group as given.
    auto& parts = groups_[static_cast<size_t>(group)].emplace();
    parts.assign(renderers.begin(), renderers.end());
}

engine::Color StyleController::ColorOf(const StyleData& style, Group group) {
    switch (group) {
        case Group::Main:
            return style.mainColor;
        case Group::Secondary:
            return style.secondaryColor;
        case Group::Grass:
            break;
    }
    return style.grassColor;
}

void StyleController::Paint(Group group, const engine::Color& color) {
    const auto& parts = groups_[static_cast<size_t>(group)];
    if (!parts)
        return;
    for (const engine::Handle<engine::render::MeshRenderer>& handle : *parts) {
        engine::render::MeshRenderer* part = handle.Get();
        if (part == nullptr)
            continue;
        if (group == Group::Grass) {
            part->SetSlotColorOverride(0, GRASS_COLOR_PROPERTY, color);
            continue;
        }
        const std::string_view material =
            group == Group::Main ? MAIN_COLOR_MATERIAL : SECONDARY_COLOR_MATERIAL;
        const std::string_view property =
            group == Group::Main ? MAIN_COLOR_PROPERTY : SECONDARY_COLOR_PROPERTY;
        for (size_t slot = 0; slot < part->MaterialCount(); ++slot) {
            const auto& shared = part->GetMaterial(slot);
            // Matching by name lets one part belong to two groups: with slots "Main_Color" and
            // "Clothes 1", each group paints just its own slot.
            if (shared && shared->GetName() == material)
                part->SetSlotColorOverride(slot, property, color);
        }
    }
}

void StyleController::StopBlends() {
    for (engine::TweenHandle& blend : blends_)
        blend.Kill();
}

void StyleController::Apply(std::shared_ptr<const StyleData> style) {
    if (!style)
        return;
    // Blends have to stop first, or their next step would paint over the new colours.
    StopBlends();
    styleData_ = std::move(style);
    for (size_t group = 0; group < kGroups; ++group)
        Paint(static_cast<Group>(group), ColorOf(*styleData_, static_cast<Group>(group)));
}

void StyleController::TransitionTo(std::shared_ptr<const StyleData> style, float duration) {
    if (!style)
        return;
    // Without a present style there is no colour to start from.
    if (!styleData_ || duration <= 0.0f) {
        Apply(std::move(style));
        return;
    }
    StopBlends();
    for (size_t index = 0; index < kGroups; ++index) {
        const auto group = static_cast<Group>(index);
        if (!groups_[index])
            continue;
        const engine::Color from = ColorOf(*styleData_, group);
        const engine::Color to = ColorOf(*style, group);
        // A stopped blend leaves its colour halfway. If A to B is cut short by C, the group first
        // jumps to B and then blends to C.
        Paint(group, from);
        // The callback holds a bare this, so the tween is linked to the component's lifetime. With
        // the quadratic ease, half the time gives a quarter of the way: 0.2 to 0.6 stands at 0.3.
        blends_[index] =
            engine::Tween::Value(from, to, duration,
                                 [this, group](const engine::Color& color) { Paint(group, color); })
                .SetEase(engine::Ease::InQuad)
                .SetLink(GetLifetime())
                .StartNow();
    }
    // Replaced only after the loop, which still reads the starting colours from it.
    styleData_ = std::move(style);
}

void StyleController::SaveState(SavedEntityData& entry) {
    entry.SetValue(CAPTURED_KEY, captured_);
}

void StyleController::LoadSavedState(SavedEntityData& entry) {
    captured_ = entry.GetValue(CAPTURED_KEY, captured_);
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    // A captured object falls back to its own style when there is no manager or no main style;
    // with neither style, Apply does nothing.
    if (captured_ && game != nullptr && game->MainStyle())
        Apply(game->MainStyle());
    else
        Apply(styleData_);
}

}  // namespace crownfield
