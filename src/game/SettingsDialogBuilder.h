#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "settingsDialog": the dialog the settings button opens, with the haptics switch in a form row.
class SettingsDialogBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
