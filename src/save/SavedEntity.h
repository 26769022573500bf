#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "save/ISavedEntityListener.h"
#include "save/SavedEntityData.h"

namespace crownfield {

template <class T>
class SaveManager;

// Marks a scene object as saved: its id keys the object's entry in the record. The save manager binds the
// entry at load and hands it to every listener registered with this entity; at save it asks them, in
// registration order, to write into the same entry.
template <class T>
class SavedEntity : public engine::Component {
public:
    SavedEntity() = default;
    // A copy takes the settings only: it is bound at no entry and has no listeners of its own yet.
    SavedEntity(const SavedEntity& other)
        : Component(other), id_(other.id_), formerIds_(other.formerIds_), ignore_(other.ignore_) {}

    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    // Ids this object was saved under by earlier versions of the game, first choice first. When the
    // record has no entry under `Id()` at load, the entry of the first former id found (and not the
    // current id of another entity) moves to `Id()`, so renaming a saved object's id loses nothing.
    const std::vector<std::string>& FormerIds() const { return formerIds_; }
    void SetFormerIds(std::vector<std::string> ids) { formerIds_ = std::move(ids); }
    // An ignored entity gets no entry and takes no part in load or save; so is one without an id.
    bool Ignore() const { return ignore_ || id_.empty(); }
    void SetIgnore(bool ignore) { ignore_ = ignore; }

    bool IsDirty() const { return isDirty_; }
    void SetDirty(bool dirty) { isDirty_ = dirty; }

    // The bound entry; null until the load binds one.
    SavedEntityData* SavedData() const { return savedData_; }

    // The manager this entity reports changes to.
    virtual crownfield::SaveManager<T>* SaveManager() = 0;

    // Registers a listener; listeners stay for the entity's life and are called in the order added.
    // A listener that registers after the load (its object was inactive then) receives the bound entry at
    // once, so it never writes its scene defaults over saved progress.
    void AddListener(ISavedEntityListener& listener) {
        auto save = [&listener](SavedEntity& entity) {
            if (entity.savedData_ != nullptr)
                listener.SaveState(*entity.savedData_);
        };
        auto load = [&listener](SavedEntity& entity) {
            if (entity.savedData_ != nullptr)
                listener.LoadSavedState(*entity.savedData_);
        };
        if (const auto* component = dynamic_cast<const engine::Component*>(&listener)) {
            onSaveState.AddListener(component->GetLifetime(), std::move(save));
            onLoadSaveState.AddListener(component->GetLifetime(), std::move(load));
        } else {
            onSaveState.AddListener(std::move(save));
            onLoadSaveState.AddListener(std::move(load));
        }
        if (savedData_ != nullptr)
            listener.LoadSavedState(*savedData_);
    }

    // Binds the entry and lets every listener read its state. Called by the save manager's load.
    void SetSaveState(SavedEntityData& entry) {
        savedData_ = &entry;
        onLoadSaveState.Invoke(*this);
    }

    // Lets every listener write its state into the bound entry (the same entry as `entry`, bound at load).
    void GetSaveState(SavedEntityData& /*entry*/) { onSaveState.Invoke(*this); }

    // Forgets the entry; the record holding it is going away.
    void Unbind() { savedData_ = nullptr; }

    engine::Event<SavedEntity&> onSaveState;
    engine::Event<SavedEntity&> onLoadSaveState;

private:
    std::string id_;
    std::vector<std::string> formerIds_;
    bool ignore_ = false;
    SavedEntityData* savedData_ = nullptr;
    bool isDirty_ = false;
};

}  // namespace crownfield
