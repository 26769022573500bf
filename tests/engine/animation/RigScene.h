#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AnimationTestScene.h"
#include "engine/animation/ProceduralRig.h"
#include "engine/math/Quaternion.h"

namespace engine::animation {

inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

inline const std::vector<std::string> kFullModel = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tool"};

// A character whose model has the parts given, each at a rest place of its own, posed by a rig from
// the states of `table`.
class ProceduralRigScene : public AnimationTestScene {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Build(const std::vector<std::string>& partNames, std::string_view table,
               const MotionLibrary& motions = TestMotions()) {
        animator_ = &MakeCharacter(table, motions);
        SceneObject& model = engine_.GetWorld().CreateObject("Model", character_);
        float x = -0.3f;
        for (const std::string& name : partNames) {
            SceneObject& part = engine_.GetWorld().CreateObject(name, &model);
            part.GetTransform().SetLocalPosition({x, 0.8f, 0.0f});
            x += 0.1f;
        }
        rig_ = &model.AddComponent<ProceduralRig>();
    }

    Transform& Part(std::string_view name) {
        return character_->FindChild("Model/" + std::string(name))->GetTransform();
    }

    // Lowest and highest local height of a part over the frames.
    std::pair<float, float> HeightRange(std::string_view name, int frames) {
        float low = 1e9f;
        float high = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Run(1, kFrame);
            float y = Part(name).GetLocalPosition().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return {low, high};
    }

    Animator* animator_ = nullptr;
    ProceduralRig* rig_ = nullptr;
};

}  // namespace engine::animation
