#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "military/StyleData.h"
#include "save/ISavedEntityListener.h"

namespace crownfield {

// Draws an object of a kingdom (a building, a worker, a banner, a soldier) in a style: it knows which of
// its parts take which of the style's colours, and switches them at once or blends them over time. The
// colours are per-part overrides, so parts sharing a material can show different kingdoms.
//
//   main group       every material slot whose material is named "Main_Color", in "_BaseColor"
//   secondary group  every material slot whose material is named "Clothes 1", in "_BaseColor"
//   grass group      material slot 0 of each part, in the grass shader's colour property
//
// A group that was never given parts is skipped. The captured mark (the object's kingdom belongs to the
// player) is saved; after a load the object shows the game manager's main style if it is captured, its
// own style otherwise, at once.
class StyleController : public engine::Component, public ISavedEntityListener {
public:
    static constexpr std::string_view MAIN_COLOR_MATERIAL = "Main_Color";
    static constexpr std::string_view SECONDARY_COLOR_MATERIAL = "Clothes 1";
    static constexpr std::string_view MAIN_COLOR_PROPERTY = "_BaseColor";
    static constexpr std::string_view SECONDARY_COLOR_PROPERTY = "_BaseColor";
    static constexpr std::string_view GRASS_COLOR_PROPERTY = "Color_6034f762a0f3453a8aeee7fa0ab64f4e";
    static constexpr const char* CAPTURED_KEY = "captured";

    using Renderers = std::vector<engine::render::MeshRenderer*>;

    bool Captured() const { return captured_; }
    // A change marks the saved state dirty; writing the present value does nothing.
    void SetCaptured(bool captured);

    // The style shown (or being blended to).
    const std::shared_ptr<const StyleData>& GetStyleData() const { return styleData_; }
    // The level's setting: the kingdom's own style, shown from the start.
    void SetStyleData(std::shared_ptr<const StyleData> style) { styleData_ = std::move(style); }

    void SetMainColorRenderers(const Renderers& renderers) { SetGroup(Group::Main, renderers); }
    void SetSecondaryColorRenderers(const Renderers& renderers) { SetGroup(Group::Secondary, renderers); }
    void SetGrassColorRenderers(const Renderers& renderers) { SetGroup(Group::Grass, renderers); }

    // Switches every group to `style` at once (a running blend stops). Nothing for no style.
    void Apply(std::shared_ptr<const StyleData> style);
    // Blends every group from the present style's colour to `style`'s over `duration` seconds of game
    // time (quadratic ease-in); GetStyleData reports `style` from the start. Without a present style,
    // or for a duration of 0, it applies at once.
    void TransitionTo(std::shared_ptr<const StyleData> style, float duration);

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

protected:
    void Awake() override;

private:
    enum class Group { Main = 0, Secondary = 1, Grass = 2 };
    static constexpr size_t kGroups = 3;

    void SetGroup(Group group, const Renderers& renderers);
    static engine::Color ColorOf(const StyleData& style, Group group);
    // Sets `color` on the group's slots of every part of the group.
    void Paint(Group group, const engine::Color& color);
    void StopBlends();

    bool captured_ = false;
    std::shared_ptr<const StyleData> styleData_;
    std::array<std::optional<std::vector<engine::Handle<engine::render::MeshRenderer>>>, kGroups> groups_;
    std::array<engine::TweenHandle, kGroups> blends_;
};

}  // namespace crownfield
