/*
 * Turns a mesh, its materials and the colour overrides into one draw per material slot. The
 * setters only store state; Gather resolves colours and opacity afresh on each call, so changes
 * show the next time a frame is gathered. Materials and slot overrides live in separate vectors
 * whose lengths may differ, so lookups check the slot against the vector they read.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Matrix4x4.h"

namespace engine::render {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
    // A null material adds no slot here, while the one-argument SetMaterial stores null as an
    // empty slot.
    if (material)
        materials_.push_back(std::move(material));
}

void MeshRenderer::SetMaterial(size_t slot, MaterialPtr material) {
    // Slots skipped by the growth hold null: setting slot 2 on an empty renderer makes three
    // slots, and 0 and 1 take default colours.
    if (materials_.size() <= slot)
        materials_.resize(slot + 1);
    materials_[slot] = std::move(material);
}

const MeshRenderer::MaterialPtr& MeshRenderer::GetMaterial(size_t slot) const {
    // Static, because the method returns a reference that has to outlive the call.
    static const MaterialPtr none;
    return slot < materials_.size() ? materials_[slot] : none;
}

int MeshRenderer::FindSlot(std::string_view materialName) const {
    for (size_t slot = 0; slot < materials_.size(); ++slot)
        if (materials_[slot] && materials_[slot]->GetName() == materialName)
            return static_cast<int>(slot);
    return -1;
}

void MeshRenderer::SetSlotColorOverride(size_t slot, std::string_view property, const Color& color) {
    // Grows independently of the materials, so an override can be set before its slot has one.
    if (perSlot_.size() <= slot)
        perSlot_.resize(slot + 1);
    perSlot_[slot].Set(property, color);
}

void MeshRenderer::ClearSlotColorOverride(size_t slot, std::string_view property) {
    if (slot < perSlot_.size())
        perSlot_[slot].Clear(property);
}

void MeshRenderer::ClearAllColorOverrides() {
    shared_.ClearAll();
    perSlot_.clear();
}

Color MeshRenderer::GetColor(size_t slot, std::string_view property) const {
    if (slot < perSlot_.size())
        if (auto color = perSlot_[slot].Find(property))
            return *color;
    if (auto color = shared_.Find(property))
        return *color;
    const MaterialPtr& material = GetMaterial(slot);
    return material ? material->GetColor(property) : Material::DefaultColor(property);
}

std::string_view MeshRenderer::DrawnColorProperty(size_t slot) const {
    const MaterialPtr& material = GetMaterial(slot);
    return material ? std::string_view(material->ColorProperty()) : Material::kColor;
}

// The three factors multiply: material opacity 0.8, drawn alpha 0.5 and renderer opacity 0.5 give
// 0.2. A missing material counts as 1.
float MeshRenderer::GetEffectiveOpacity(size_t slot) const {
    const MaterialPtr& material = GetMaterial(slot);
    float materialOpacity = material ? material->GetOpacity() : 1.0f;
    return materialOpacity * GetDrawnColor(slot).a * opacity_;
}

void MeshRenderer::SetOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
}

void MeshRenderer::Gather(RenderFrame& frame) const {
    if (!visible_ || !mesh_ || mesh_->indices.empty())
        return;
    const Transform& transform = GetTransform();
    Matrix4x4 model =
        Matrix4x4::TRS(transform.GetPosition(), transform.GetRotation(), transform.GetLossyScale());
    // At least one pass, so a mesh without materials is still drawn, in the default colour.
    size_t slots = std::max<size_t>(materials_.size(), 1);
    for (size_t slot = 0; slot < slots; ++slot) {
        float opacity = GetEffectiveOpacity(slot);
        if (opacity <= 0.0f)
            continue;
        RenderFrame::MeshDraw draw;
        draw.mesh = mesh_;
        // Without sub-meshes a slot draws the whole index range. Otherwise surplus slots repeat
        // the last sub-mesh: with two sub-meshes, slots 0, 1 and 2 draw 0, 1 and 1.
        draw.range = mesh_->subMeshes.empty() ? SubMesh{0, static_cast<uint32_t>(mesh_->indices.size())}
                                              : mesh_->subMeshes[std::min(slot, mesh_->subMeshes.size() - 1)];
        draw.model = model;
        draw.color = GetDrawnColor(slot);
        // Replaces the alpha instead of multiplying it, since the opacity already contains the
        // drawn colour's alpha.
        draw.color.a = opacity;
        draw.emission = GetColor(slot, Material::kEmissionColor);
        frame.AddMesh(std::move(draw));
    }
}

}  // namespace engine::render
