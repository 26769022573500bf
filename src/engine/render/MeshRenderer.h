#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/ColorOverrides.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace engine::render {

// Draws a mesh at its object's transform with one material per slot. Colours can be overridden for the
// whole renderer or for one slot without touching the shared material; overrides merge per property,
// and a slot's own override beats the renderer-wide one, which beats the material.
class MeshRenderer : public RenderComponent {
public:
    using MeshPtr = std::shared_ptr<const Mesh>;
    using MaterialPtr = std::shared_ptr<Material>;

    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, MaterialPtr material = nullptr);

    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const MeshPtr& GetMesh() const { return mesh_; }

    void SetMaterial(MaterialPtr material) { materials_ = {std::move(material)}; }
    void SetMaterial(size_t slot, MaterialPtr material);
    void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    size_t MaterialCount() const { return materials_.size(); }
    // nullptr past the last slot.
    const MaterialPtr& GetMaterial(size_t slot = 0) const;
    // The first slot whose material has this name, or -1.
    int FindSlot(std::string_view materialName) const;

    void SetColorOverride(std::string_view property, const Color& color) { shared_.Set(property, color); }
    void ClearColorOverride(std::string_view property) { shared_.Clear(property); }
    void SetSlotColorOverride(size_t slot, std::string_view property, const Color& color);
    void ClearSlotColorOverride(size_t slot, std::string_view property);
    void ClearAllColorOverrides();

    // The colour of `property` for this slot, after overrides.
    Color GetColor(size_t slot, std::string_view property = Material::kColor) const;
    // The property this slot is drawn with: its material's colour property ("_Color" without one).
    std::string_view DrawnColorProperty(size_t slot) const;
    // The colour this slot is drawn in: its drawn property, after overrides.
    Color GetDrawnColor(size_t slot) const { return GetColor(slot, DrawnColorProperty(slot)); }
    // Material opacity × the drawn colour's alpha × the renderer's own opacity.
    float GetEffectiveOpacity(size_t slot) const;

    // A multiplier for fading this renderer alone.
    float GetOpacity() const { return opacity_; }
    void SetOpacity(float opacity);

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    void Gather(RenderFrame& frame) const override;

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
    ColorOverrides shared_;
    std::vector<ColorOverrides> perSlot_;
    float opacity_ = 1.0f;
    bool visible_ = true;
};

}  // namespace engine::render
