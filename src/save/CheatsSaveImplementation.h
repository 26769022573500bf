#pragma once

#include <string>

#include "save/CheatsSaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

// The save manager of the developer panel's record; the panel reads and writes the record itself.
class CheatsSaveImplementation : public SaveManager<CheatsSaveData> {
public:
    std::string SaveKey() const override { return "cheats_save_data"; }

protected:
    void OnInit() override {}
    void OnFixData(CheatsSaveData& /*record*/) override {}
    void OnLoadData(CheatsSaveData& /*record*/) override {}
    void OnSaveData(CheatsSaveData& /*record*/) override {}
};

}  // namespace crownfield
