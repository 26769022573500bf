/*
 * Words the messages about single instances and logs them by severity: information for an instance
 * found or created, a warning for a request during shutdown, an error for duplicates.
 */
#include "game/SingletonLog.h"

#include "engine/platform/Log.h"

namespace crownfield::SingletonLog {

void AlreadyDestroyedOnQuit(std::string_view typeName) {
    // The view becomes a string first, since a literal and a view cannot be joined with +.
    engine::Log::Warning("[Singleton] Instance '" + std::string(typeName) +
                         "' already destroyed on application quit. Won't create again - returning null.");
}

// This only reports; the caller carries on with the first instance it found.
void MoreThanOneInstance() {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
        "the scene might fix it.");
}

void Created(std::string_view typeName, std::string_view objectName) {
    engine::Log::Info("[Singleton] An instance of " + std::string(typeName) +
                      " is needed in the scene, so '" + std::string(objectName) +
                      "' was created to survive scene loads.");
}

void UsingExisting(std::string_view objectName) {
    engine::Log::Info("[Singleton] Using instance already created: " + std::string(objectName));
}

}  // namespace crownfield::SingletonLog
