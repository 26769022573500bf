#include "save/SavedEntityData.h"

#include "engine/platform/Log.h"

namespace crownfield {

void SavedEntityData::LogUnconvertible(std::string_view key, const SaveValue& stored,
                                       std::string_view wanted) {
    std::string line = "[SavedEntityData] the value of \"";
    line += key;
    line += "\" (";
    line += SaveValueKindName(stored);
    line += ") cannot be read as ";
    line += wanted;
    line += "; using the default";
    engine::Log::Warning(line);
}

}  // namespace crownfield
