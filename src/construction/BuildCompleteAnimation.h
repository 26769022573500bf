#pragma once

#include "construction/BuildController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace crownfield {

// The look of a finished building, played once per run when its construction zone (the first one on
// this object or below it, inactive ones too) reports completion, also when that is the report right
// after loading a finished site: a look, never a reward. The P key plays it again (for checking looks).
class BuildCompleteAnimation : public engine::Component {
public:
    BuildController* Zone() const { return controller_.Get(); }
    // Whether it has played in this run.
    bool Played() const { return played_; }

    virtual void Play() {}

protected:
    void Awake() override;
    void Update() override;

private:
    void OnBuildComplete();

    engine::Handle<BuildController> controller_;
    engine::ListenerId listener_ = 0;
    bool played_ = false;
};

}  // namespace crownfield
