#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/SavedEntityImplementation.h"

namespace crownfield {

// The save manager of the game's record. At creation it collects every saved entity of the loaded scenes
// (inactive ones too); at load each entity that is not ignored gets its entry (a new empty one for a new
// id, or the entry of one of its former ids, moved to the new id) and hands it to its listeners; at save
// the dirty ones let their listeners write. Entries of ids that match no entity stay in the record
// untouched.
class SaveImplementation : public SaveManager<crownfield::SaveData> {
public:
    const std::vector<engine::Handle<SavedEntityImplementation>>& Entities() const { return entities_; }

protected:
    void OnInit() override;
    void OnFixData(crownfield::SaveData& record) override;
    void OnLoadData(crownfield::SaveData& record) override;
    void OnSaveData(crownfield::SaveData& record) override;
    void OnDestroy() override;

private:
    template <class Visit>
    void ForEachTakingPart(Visit&& visit);
    void AdoptFormerEntry(crownfield::SaveData& record, const SavedEntityImplementation& entity);
    // Whether an entity taking part is saved under `id` now (its entry is not free to move).
    bool IsCurrentId(std::string_view id) const;

    std::vector<engine::Handle<SavedEntityImplementation>> entities_;
};

}  // namespace crownfield
