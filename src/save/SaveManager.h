#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/StartRoutine.h"
#include "save/BackgroundJob.h"
#include "save/FixLength.h"
#include "save/ISavedEntityListener.h"
#include "save/LoadLosses.h"
#include "save/RecordJson.h"
#include "save/RecordStorage.h"
#include "save/SaveLocation.h"
#include "save/SavedEntity.h"
#include "save/TaskController.h"

namespace crownfield {

// Loads one save record at start, hands it out, and writes it back whenever something marked it dirty:
// at most once per auto-save period, collecting the states on the main thread, turning the record into
// text on a background thread and storing the text on the main thread again through the object's
// TaskController. At quit and when the app loses focus the record is collected and written at once.
//
// Nothing stored is ever lost to a load:
// - A record text that cannot be read is kept aside (see RecordStorage::KeepUnreadable); a file record
//   then gives way to its backup generation, which loads instead (said in the log), and without a
//   readable backup the game goes on as with no record. When the unreadable record cannot be kept aside,
//   saving is off for the session, so nothing overwrites it.
// - A record that loads but had to drop anything (a member missing or of the wrong kind, a value that
//   could not be converted or was clamped, see LoadLosses) is copied aside as loaded, once, before any
//   save replaces it; when no copy can be written, saving is off for the session.
// Nothing is written before the record has been loaded, so the empty record of a fresh manager never
// replaces a real save.
//
// A failed write is retried for a few frames; then the changes wait for the next cycle. The first failure
// of a run of failures is logged, with its reason; the first write that works again says so.
//
template <class T>
class SaveManager : public engine::Component {
public:
    static constexpr float AUTO_SAVE_PERIOD = 2.0f;  // seconds of game time
    static constexpr int MAX_WRITE_ATTEMPTS = 3;     // one per frame, then the cycle gives up

    ~SaveManager() override { WaitForSerialisation(); }

    // After the game's economy and game managers (-1000, -900), which must be in place before a record
    // is written, and before the singletons (-600); -700 is kept for the battle manager.
    static constexpr int EXECUTION_ORDER = -800;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The record's name: its settings key, or its file name without ".json".
    virtual std::string SaveKey() const { return "save_data"; }

    SaveLocation GetSaveLocation() const { return saveLocation_; }
    void SetSaveLocation(SaveLocation location) { saveLocation_ = location; }

    T& SavedData() { return *savedData_; }
    const T& SavedData() const { return *savedData_; }

    // Kept for the level's settings; the auto-save routine always runs.
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool enabled) { ToggleAutoSave(enabled); }
    void ToggleAutoSave(bool enabled) { autoSave_ = enabled; }

    bool IsDirty() const { return isDirty_; }
    // Between the collection of a save and the end of its write.
    bool IsSaving() const { return saving_; }
    bool IsLoaded() const { return loaded_; }
    // True while LoadData hands the loaded record out and the saved entities' listeners restore their
    // state: whatever changes then is restored progress, not something that happened in play, and earns
    // no reward a second time.
    bool IsRestoring() const { return restoring_; }

    // Reads the stored record and hands it out (OnLoadData); it becomes the current record.
    void LoadData();
    // Starts a save cycle unless one is under way or nothing has been loaded yet.
    void SaveData();
    // Collects and writes the record now, on this thread, if anything is unsaved. Used at quit.
    void SaveNow();
    // Ends this manager's saving for good, before its record is deleted (a reset of the game): waits for
    // a conversion under way, forgets a store queued for a later frame, and writes nothing from now on,
    // not at quit, not when the app loses focus.
    void StopSaving() {
        CancelPendingStore();
        saving_ = false;
        isDirty_ = false;
        savingDisabled_ = true;
    }
    void SetDirty() { isDirty_ = true; }
    // Waits until the background conversion of the current save has ended; its text is then queued for
    // storing in the next frame.
    void WaitForSerialisation();

    // Makes a missing record, then lets the manager complete it.
    void FixData(std::unique_ptr<T>& record) {
        if (!record)
            record = std::make_unique<T>();
        OnFixData(*record);
    }

    // The record read from `text`; nothing for an empty text or one that cannot be read (logged).
    template <class Record>
    static std::unique_ptr<Record> FromJson(std::string_view text);
    // The record as compact JSON; "{}" when there is none.
    template <class Record>
    static std::string ToJson(const Record* record) {
        return record != nullptr ? WriteRecordJson(*record) : std::string("{}");
    }
    template <class List>
    static void FixLength(List& list, int length) {
        crownfield::FixLength(list, length);
    }

    // Registers a saving component (one that implements ISavedEntityListener) with the nearest saved
    // entity on its object or its ancestors. Without one the component is never saved.
    static void AddListener(engine::Component* component);
    // Marks the nearest saved entity of a saving component, and its manager, dirty.
    static void SetDirty(engine::Component* component);
    // Whether the manager of the nearest saved entity of `component` (on its object or its ancestors) is
    // restoring saved state now; false without either.
    static bool IsRestoring(const engine::Component& component);

protected:
    void Awake() override;
    void Start() override { engine::StartRoutine(*this, AutoSaveRoutine()); }
    void OnDestroy() override { WaitForSerialisation(); }
    void OnApplicationQuit() override { SaveNow(); }
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus)
            SaveNow();
    }

    virtual void OnInit() = 0;
    // Write the states of changed objects into the record before it is written.
    virtual void OnSaveData(T& record) = 0;
    // Hand the loaded record out.
    virtual void OnLoadData(T& record) = 0;
    // Complete the record (add what is missing) after loading and before saving.
    virtual void OnFixData(T& record) = 0;

private:
    engine::Routine AutoSaveRoutine();
    bool CanSave() const { return loaded_ && !savingDisabled_; }
    void Collect();
    void StartSerialisation();
    void StoreCollectedText(std::uint64_t generation, std::shared_ptr<const std::string> text, int attempt);
    void RetryOrGiveUp(std::uint64_t generation, std::shared_ptr<const std::string> text, int attempt);
    // Waits for the background conversion and forgets any text it queued for storing.
    void CancelPendingStore();
    // The text a record was loaded from, for a copy when the load had losses.
    struct LoadedText {
        std::string text;
        int dropped = 0;  // members the reader left out
    };
    std::unique_ptr<T> ReadStoredRecord(const std::string& key, LoadedText& loaded);
    // The backup generation in place of an unreadable record; nothing when it is missing or unreadable.
    std::unique_ptr<T> ReadBackupRecord(const std::string& key, LoadedText& loaded);
    void KeepUnreadableRecord(const std::string& key, std::string_view text, std::string_view reason);
    void KeepDamagedRecord(const std::string& key, std::string_view text, int losses);
    // Log lines for runs of failed writes: one for the first failure, one when writing works again.
    void NoteWrite(const RecordWrite& write);
    void LogLine(engine::LogLevel level, std::string_view prefix, std::string_view suffix = {}) const;

    SaveLocation saveLocation_ = SaveLocation::KeyValueStore;
    std::unique_ptr<T> savedData_ = std::make_unique<T>();
    bool autoSave_ = false;
    bool isDirty_ = false;
    bool saving_ = false;
    bool loaded_ = false;
    bool restoring_ = false;
    bool savingDisabled_ = false;  // a record that would be overwritten could not be kept aside
    int failedWrites_ = 0;         // in a row
    bool backupProblemLogged_ = false;
    engine::Handle<TaskController> taskController_;
    std::shared_ptr<BackgroundJob> serialisation_;
    // Tells a queued store whether it still belongs to the latest save.
    std::uint64_t saveGeneration_ = 0;
};

template <class T>
void SaveManager<T>::Awake() {
    taskController_ = &GetObject().template GetOrAddComponent<TaskController>();
    OnInit();
}

template <class T>
void SaveManager<T>::LoadData() {
    CancelPendingStore();
    const std::string key = SaveKey();
    LogLine(engine::LogLevel::Info, "[SaveManager::LoadData] ");
    LoadedText loaded;
    std::unique_ptr<T> record = ReadStoredRecord(key, loaded);
    FixData(record);
    {
        LoadLosses::Scope losses;
        restoring_ = true;
        OnLoadData(*record);
        restoring_ = false;
        if (loaded.dropped + losses.Count() > 0)
            KeepDamagedRecord(key, loaded.text, loaded.dropped + losses.Count());
    }
    savedData_ = std::move(record);
    loaded_ = true;
}

template <class T>
std::unique_ptr<T> SaveManager<T>::ReadStoredRecord(const std::string& key, LoadedText& loaded) {
    const std::optional<std::string> text = RecordStorage::ReadText(saveLocation_, key);
    if (!text) {
        KeepUnreadableRecord(key, {}, "it could not be read from storage");
        return ReadBackupRecord(key, loaded);
    }
    if (text->empty())
        return nullptr;
    auto record = std::make_unique<T>();
    const RecordReadResult result = ReadRecordJson(*text, *record);
    if (result.readable) {
        loaded = {*text, result.dropped};
        return record;
    }
    KeepUnreadableRecord(key, *text, result.error);
    return ReadBackupRecord(key, loaded);
}

template <class T>
std::unique_ptr<T> SaveManager<T>::ReadBackupRecord(const std::string& key, LoadedText& loaded) {
    const std::optional<std::string> text = RecordStorage::ReadBackupText(saveLocation_, key);
    if (!text || text->empty()) {
        LogLine(engine::LogLevel::Warning, "[SaveManager::LoadData] no backup of ",
                " to load instead; starting from the scene's state");
        return nullptr;
    }
    auto record = std::make_unique<T>();
    const RecordReadResult result = ReadRecordJson(*text, *record);
    const std::string backup = RecordStorage::BackupFileNameFor(key);
    if (result.readable) {
        LogLine(engine::LogLevel::Warning, "[SaveManager::LoadData] loaded the backup " + backup + " of ",
                " instead: the progress of the last save period is lost");
        loaded = {*text, result.dropped};
        return record;
    }
    const std::string kept = RecordStorage::KeepUnreadableBackup(key, *text);
    LogLine(engine::LogLevel::Error, "[SaveManager::LoadData] the backup " + backup + " of ",
            " is unreadable too (" + result.error + ")" + (kept.empty() ? "" : "; kept as " + kept) +
                "; starting from the scene's state");
    return nullptr;
}

template <class T>
void SaveManager<T>::KeepUnreadableRecord(const std::string& key, std::string_view text,
                                          std::string_view reason) {
    const std::string kept = RecordStorage::KeepUnreadable(saveLocation_, key, text);
    if (!kept.empty()) {
        LogLine(engine::LogLevel::Error, "[SaveManager::LoadData] unreadable record ",
                " (" + std::string(reason) + ") kept as " + kept);
        return;
    }
    savingDisabled_ = true;
    LogLine(engine::LogLevel::Error, "[SaveManager::LoadData] unreadable record ",
            " (" + std::string(reason) + ") could not be kept aside; saving is off for this session");
}

template <class T>
void SaveManager<T>::KeepDamagedRecord(const std::string& key, std::string_view text, int losses) {
    const std::string kept = RecordStorage::KeepDamagedCopy(saveLocation_, key, text);
    const std::string lost = " lost " + std::to_string(losses) + " part(s) on loading (listed above)";
    if (!kept.empty()) {
        LogLine(engine::LogLevel::Error, "[SaveManager::LoadData] the record ",
                lost + "; the record as loaded is kept as " + kept);
        return;
    }
    savingDisabled_ = true;
    LogLine(engine::LogLevel::Error, "[SaveManager::LoadData] the record ",
            lost + " and no copy could be kept; saving is off for this session");
}

template <class T>
void SaveManager<T>::SaveData() {
    if (!CanSave() || saving_)
        return;
    WaitForSerialisation();
    if (!taskController_) {
        LogLine(engine::LogLevel::Error, "[SaveManager::SaveData] no task queue to store ");
        return;
    }
    Collect();
    StartSerialisation();
}

template <class T>
void SaveManager<T>::Collect() {
    isDirty_ = false;
    saving_ = true;
    FixData(savedData_);
    OnSaveData(*savedData_);
}

// The record is not touched again until the text has been stored: states are written into it only by
// Collect, which waits for `saving_` to clear.
template <class T>
void SaveManager<T>::StartSerialisation() {
    const std::uint64_t generation = ++saveGeneration_;
    const T* record = savedData_.get();
    TaskController* queue = taskController_.Get();
    const engine::Lifetime lifetime = GetLifetime();
    serialisation_ = queue->RunOnBackground([this, record, queue, lifetime, generation] {
        auto text = std::make_shared<const std::string>(ToJson(record));
        queue->RunOnMainThread(
            [this, lifetime, generation, text] {
                if (lifetime.IsAlive())
                    StoreCollectedText(generation, text, 1);
            },
            0);
    });
}

template <class T>
void SaveManager<T>::StoreCollectedText(std::uint64_t generation, std::shared_ptr<const std::string> text,
                                        int attempt) {
    if (generation != saveGeneration_)
        return;  // a later save has written the record already
    const RecordWrite write = RecordStorage::WriteText(saveLocation_, SaveKey(), *text);
    NoteWrite(write);
    if (write) {
        saving_ = false;
        return;
    }
    RetryOrGiveUp(generation, std::move(text), attempt);
}

template <class T>
void SaveManager<T>::RetryOrGiveUp(std::uint64_t generation, std::shared_ptr<const std::string> text,
                                   int attempt) {
    if (attempt < MAX_WRITE_ATTEMPTS && taskController_) {
        // Queued from inside the running pass, one frame to skip means the next frame.
        taskController_->RunOnMainThread(
            [this, lifetime = GetLifetime(), generation, text, attempt] {
                if (lifetime.IsAlive())
                    StoreCollectedText(generation, text, attempt + 1);
            },
            1);
        return;
    }
    // The changes wait for the next cycle, which collects and writes them again.
    saving_ = false;
    isDirty_ = true;
}

template <class T>
void SaveManager<T>::NoteWrite(const RecordWrite& write) {
    if (!write.backupProblem.empty() && !backupProblemLogged_) {
        LogLine(engine::LogLevel::Warning, "[SaveManager::SaveData] no backup of ",
                ": " + write.backupProblem + "; the record itself is written");
    }
    backupProblemLogged_ = !write.backupProblem.empty();
    if (!write) {
        if (failedWrites_++ == 0) {
            LogLine(engine::LogLevel::Error, "[SaveManager::SaveData] failed to write ",
                    ": " + write.record.error +
                        "; the last written record stays as it is, and saving goes on trying");
        }
        return;
    }
    if (failedWrites_ > 0) {
        LogLine(engine::LogLevel::Info, "[SaveManager::SaveData] ",
                " written again after " + std::to_string(failedWrites_) + " failed tries");
        failedWrites_ = 0;
    }
    LogLine(engine::LogLevel::Info, "[SaveManager::SaveData] ");
}

template <class T>
void SaveManager<T>::SaveNow() {
    if (!CanSave())
        return;
    CancelPendingStore();
    if (!isDirty_ && !saving_)
        return;
    Collect();
    ++saveGeneration_;
    const std::string text = ToJson(savedData_.get());
    saving_ = false;
    const RecordWrite write = RecordStorage::WriteText(saveLocation_, SaveKey(), text);
    NoteWrite(write);
    if (!write)
        isDirty_ = true;
}

// A save that was collected but not yet stored stays unsaved: `saving_` is cleared and `isDirty_` set, so
// the next cycle writes the record again.
template <class T>
void SaveManager<T>::CancelPendingStore() {
    WaitForSerialisation();
    ++saveGeneration_;
    if (saving_) {
        saving_ = false;
        isDirty_ = true;
    }
}

template <class T>
void SaveManager<T>::WaitForSerialisation() {
    if (!serialisation_)
        return;
    serialisation_->Join();
    serialisation_.reset();
}

template <class T>
engine::Routine SaveManager<T>::AutoSaveRoutine() {
    while (true) {
        if (!saving_ && isDirty_)
            SaveData();
        co_await engine::WaitForSeconds(AUTO_SAVE_PERIOD);
    }
}

template <class T>
template <class Record>
std::unique_ptr<Record> SaveManager<T>::FromJson(std::string_view text) {
    if (text.empty())
        return nullptr;
    auto record = std::make_unique<Record>();
    const RecordReadResult result = ReadRecordJson(text, *record);
    if (result.readable)
        return record;
    engine::Log::Error("[SaveManager::FromJson] unreadable record: " + result.error);
    return nullptr;
}

template <class T>
void SaveManager<T>::AddListener(engine::Component* component) {
    auto* listener = dynamic_cast<ISavedEntityListener*>(component);
    if (listener == nullptr)
        return;
    if (auto* entity = component->GetObject().template GetComponentInParent<SavedEntity<T>>()) {
        entity->AddListener(*listener);
    }
}

template <class T>
void SaveManager<T>::SetDirty(engine::Component* component) {
    if (dynamic_cast<ISavedEntityListener*>(component) == nullptr)
        return;
    auto* entity = component->GetObject().template GetComponentInParent<SavedEntity<T>>();
    if (entity == nullptr)
        return;
    entity->SetDirty(true);
    if (auto* manager = entity->SaveManager())
        manager->SetDirty();
}

template <class T>
bool SaveManager<T>::IsRestoring(const engine::Component& component) {
    auto* entity = component.GetObject().template GetComponentInParent<SavedEntity<T>>();
    if (entity == nullptr)
        return false;
    const auto* manager = entity->SaveManager();
    return manager != nullptr && manager->IsRestoring();
}

template <class T>
void SaveManager<T>::LogLine(engine::LogLevel level, std::string_view prefix, std::string_view suffix) const {
    std::string line(prefix);
    line += SaveKey();
    line += suffix;
    engine::Log::Write(level, line);
}

}  // namespace crownfield
