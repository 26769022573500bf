#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "military/StyleData.h"

namespace crownfield {

// A style of the level, kept by its entry's object so that the entries using it find it. The player's
// style (`main`) becomes the game manager's main style at creation, before any saved state is restored:
// captured objects repaint themselves in it when they load.
class StyleAsset : public engine::Component {
public:
    // After the game manager (-900), before the save manager (-800) that restores the captured marks.
    static constexpr int EXECUTION_ORDER = -850;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    const std::shared_ptr<StyleData>& Style() const { return style_; }
    void SetStyle(std::shared_ptr<StyleData> style) { style_ = std::move(style); }
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

protected:
    void Awake() override;

private:
    std::shared_ptr<StyleData> style_;
    bool main_ = false;
};

}  // namespace crownfield
