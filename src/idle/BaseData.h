#pragma once

#include <string>
#include <utility>

#include "idle/InvalidateEvent.h"

namespace IdleFramework {

// A data asset that an entity publishes its state to, for the interface: an identity (id, title, icon)
// and mirror fields that the entity (Controller) copies its current values into. Listeners of the asset
// hear only real changes: a mirror write that changes nothing is not announced. Assets are shared (held
// by std::shared_ptr) and never owned by the entities that feed them.
template <class Controller>
class BaseData {
public:
    BaseData() = default;
    BaseData(std::string id, std::string title, std::string icon)
        : id_(std::move(id)), title_(std::move(title)), icon_(std::move(icon)) {}
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;

    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The name of the icon's sprite.
    const std::string& Icon() const { return icon_; }
    void SetIcon(std::string icon) { icon_ = std::move(icon); }

    // A mirrored value changed and has not been announced yet.
    bool IsDirty() const { return isDirty_; }

    // Copies the controller's current values into the mirror and announces a change; each asset kind
    // says what it mirrors.
    virtual void Validate(const Controller& /*controller*/) {}

    // Announces a change of the mirror, once, if there was one.
    void Validate() {
        if (!isDirty_)
            return;
        isDirty_ = false;
        onInvalidate.Invoke();
    }

    InvalidateEvent onInvalidate;

protected:
    // Assigns and remembers the change; false (and nothing changed) when the value is the same.
    template <class T, class U>
    bool TrySetProperty(T& field, U&& newValue) {
        if (field == newValue)
            return false;
        field = std::forward<U>(newValue);
        isDirty_ = true;
        return true;
    }

private:
    std::string id_;
    std::string title_;
    std::string icon_;
    bool isDirty_ = false;
};

}  // namespace IdleFramework
