/*
 * Requests the next scene as an asynchronous load when the component starts.
 */
#include "content/LoadingScreen.h"

#include "engine/core/World.h"

namespace crownfield {

void LoadingScreen::Start() {
    GetWorld().Scenes().LoadSceneAsync(nextScene_);
}

}  // namespace crownfield
