/*
 * Ties the saved entities of the world to the record's entries by id. OnInit gathers the handles
 * once, and the later steps walk that list, so an entity created afterwards takes no part.
 * OnFixData runs before both handing out and collecting, so OnLoadData and OnSaveData only need to
 * look entries up.
 */
#include "save/SaveImplementation.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace crownfield {

void SaveImplementation::OnInit() {
    entities_.clear();
    for (SavedEntityImplementation* entity : GetWorld().FindObjectsOfType<SavedEntityImplementation>(true)) {
        entities_.emplace_back(entity);
    }
}

template <class Visit>
void SaveImplementation::ForEachTakingPart(Visit&& visit) {
    for (const auto& handle : entities_) {
        SavedEntityImplementation* entity = handle.Get();
        // Checked on each pass, since an entity may be gone or ignored by now although it was
        // there at OnInit.
        if (entity != nullptr && !entity->Ignore())
            visit(*entity);
    }
}

void SaveImplementation::OnFixData(crownfield::SaveData& record) {
    ForEachTakingPart([&](SavedEntityImplementation& entity) {
        // Adoption has to come before GetOrAdd: once an empty entry stands under the new id, this
        // test fails and the former entry is never moved.
        if (!record.entities.Contains(entity.Id()))
            AdoptFormerEntry(record, entity);
        record.entities.GetOrAdd(entity.Id());
    });
}

void SaveImplementation::AdoptFormerEntry(crownfield::SaveData& record,
                                          const SavedEntityImplementation& entity) {
    for (const std::string& former : entity.FormerIds()) {
        // A former id that another entity uses now is passed over, or that entity would lose its
        // entry. The first successful rename ends the search.
        if (IsCurrentId(former) || !record.entities.Rename(former, entity.Id()))
            continue;
        engine::Log::Info("[SaveManager::LoadData] the entry '" + former + "' is now '" + entity.Id() + "'");
        return;
    }
}

bool SaveImplementation::IsCurrentId(std::string_view id) const {
    for (const auto& handle : entities_) {
        const SavedEntityImplementation* entity = handle.Get();
        if (entity != nullptr && !entity->Ignore() && entity->Id() == id)
            return true;
    }
    return false;
}

void SaveImplementation::OnLoadData(crownfield::SaveData& record) {
    ForEachTakingPart([&](SavedEntityImplementation& entity) {
        SavedEntityData* entry = record.entities.Find(entity.Id());
        if (entry == nullptr)
            return;
        // Cleared before the state is handed over, so a mark set during SetSaveState survives.
        entity.SetDirty(false);
        entity.SetSaveState(*entry);
    });
}

void SaveImplementation::OnSaveData(crownfield::SaveData& record) {
    ForEachTakingPart([&](SavedEntityImplementation& entity) {
        SavedEntityData* entry = record.entities.Find(entity.Id());
        if (entry == nullptr || !entity.IsDirty())
            return;
        entity.SetDirty(false);
        entity.GetSaveState(*entry);
    });
}

// The entries die with the record.
void SaveImplementation::OnDestroy() {
    // The base waits for the background conversion, which still reads the record, before any
    // entity is unbound.
    SaveManager::OnDestroy();
    for (const auto& handle : entities_) {
        if (SavedEntityImplementation* entity = handle.Get())
            entity->Unbind();
    }
}

}  // namespace crownfield
