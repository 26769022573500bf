#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "save/ISavedEntityListener.h"
#include "tiles/IKingdom.h"

namespace crownfield {

// The look of a land tile: one of its path variants (the children of `pathContainer`, in order), turned
// by quarter turns about the vertical axis, and another variant once the kingdom the tile belongs to is
// captured. The plain tile (`basicTile`) never turns with the path. It stores nothing: the captured look
// follows the kingdom's own saved state, read again at every load.
class LandTileController : public engine::Component, public ISavedEntityListener {
public:
    IKingdom* ConnectedKingdom() const { return connectedKingdom_.Get(); }
    // The tile listens to the kingdom's capture while enabled.
    void SetConnectedKingdom(IKingdom* kingdom);
    engine::SceneObject* PathContainer() const { return pathContainer_.Get(); }
    void SetPathContainer(engine::SceneObject* container) { pathContainer_ = container; }
    engine::SceneObject* BasicTile() const { return basicTile_.Get(); }
    void SetBasicTile(engine::SceneObject* tile) { basicTile_ = tile; }

    bool Captured() const { return captured_; }

    // `captured` = the kingdom's Captured(), or false without a kingdom.
    void UpdateCaptured();
    // Shows the chosen variant (only it: an index past the last child leaves every variant hidden), turns
    // the path container to the chosen orientation and puts the plain tile back to no world rotation.
    void UpdateState();
    void OnCapture();

    void SaveState(SavedEntityData& /*entry*/) override {}
    void LoadSavedState(SavedEntityData& /*entry*/) override { UpdateCaptured(); }

    // Per-instance settings: variant indices and quarter turns, before and after the capture.
    int32_t pathType = 0;
    int32_t pathOrientation = 0;
    int32_t capturedPathType = 0;
    int32_t capturedPathOrientation = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ListenToKingdom();
    void StopListening();

    engine::Handle<IKingdom> connectedKingdom_;
    engine::Handle<engine::SceneObject> pathContainer_;
    engine::Handle<engine::SceneObject> basicTile_;
    bool captured_ = false;
    engine::ListenerId captureListener_ = 0;
};

}  // namespace crownfield
