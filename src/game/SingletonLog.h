#pragma once

#include <string>
#include <string_view>

namespace crownfield::SingletonLog {

// The lines the single-instance base writes; `typeName` is the class name without its namespace.
void AlreadyDestroyedOnQuit(std::string_view typeName);
void MoreThanOneInstance();
void Created(std::string_view typeName, std::string_view objectName);
void UsingExisting(std::string_view objectName);

}  // namespace crownfield::SingletonLog
