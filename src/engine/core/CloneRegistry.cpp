/*
 * Redirects references inside a copied template to the copy's own parts. The Map calls record
 * which copy replaces each original, the Register calls collect references by the key they point
 * at, and Apply joins the two, so mappings must be complete before it runs.
 */
#include "engine/core/CloneRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The cast holds because RegisterLifetime pairs this function with a Lifetime pointer.
void RetargetLifetime(void* reference, const CloneRegistry::Replacement& replacement) {
    *static_cast<Lifetime*>(reference) = replacement.lifetime;
}

}  // namespace

void CloneRegistry::MapObject(const SceneObject& original, SceneObject& copy) {
    replacements_[original.GetLifetime().Key()] = Replacement{copy.GetLifetime(), &copy, nullptr};
}

void CloneRegistry::MapComponent(const Component& original, Component& copy) {
    replacements_[original.GetLifetime().Key()] = Replacement{copy.GetLifetime(), nullptr, &copy};
}

void CloneRegistry::Register(void* reference, const void* originalKey, RetargetFunction retarget) {
    references_[reference] = Reference{originalKey, retarget};
}

void CloneRegistry::RegisterLifetime(Lifetime* lifetime) {
    if (lifetime->IsEmpty())
        return;
    Register(lifetime, lifetime->Key(), &RetargetLifetime);
}

void CloneRegistry::Apply() {
    for (auto& [reference, entry] : references_) {
        auto found = replacements_.find(entry.originalKey);
        // A target outside the template has no replacement, so its reference keeps pointing at the
        // original.
        if (found != replacements_.end())
            entry.retarget(reference, found->second);
    }
    references_.clear();
}

}  // namespace engine
