#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crownfield {

class CheatsManager;

// The developer panel's window of the cheats (Dear ImGui), drawn while the manager's panel is open (its
// canvas active): the amount field and the add button for the manager's currencies, the buttons for
// tiles and kingdoms, the tag field with its button, the interface switch, the creative helpers, the
// reset and the close button. Only in a build with developer tools; it draws nothing without the
// world's developer panel (a headless game).
class CheatsPanelView : public engine::Component {
public:
    void SetManager(CheatsManager* manager) { manager_ = manager; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();

    engine::Handle<CheatsManager> manager_;
    uint64_t section_ = 0;
};

}  // namespace crownfield
