/*
 * Passes a style marked as main to the world's game manager, and logs a warning and leaves things
 * as they are when there is none.
 */
#include "military/StyleAsset.h"

#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"
#include "game/GameManager.h"

namespace crownfield {

void StyleAsset::Awake() {
    if (!main_)
        return;
    GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    if (game == nullptr) {
        engine::Log::Warning("[StyleAsset] no game manager to take the main style '" +
                             (style_ ? style_->name : std::string()) + "'");
        return;
    }
    game->SetMainStyle(style_);
}

}  // namespace crownfield
