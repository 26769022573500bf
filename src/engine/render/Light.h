#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace engine::render {

// The scene's sun: a directional light shining along its object's forward, plus the ambient colour
// that lights every face evenly.
class Light : public Component {
public:
    // The first enabled light of the world, or nullptr.
    static Light* Main(const World& world);

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetIntensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    const Color& GetAmbientColor() const { return ambient_; }
    void SetAmbientColor(const Color& color) { ambient_ = color; }

    // The way the light travels (unit length).
    Vector3 GetDirection() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity_ = 1.0f;
    Color ambient_{0.42f, 0.45f, 0.5f, 1.0f};
};

}  // namespace engine::render
