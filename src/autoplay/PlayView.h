#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "autoplay/Intent.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "idle/IdleManager.h"
#include "player/PlayerController.h"

namespace crownfield {

// What the player that plays by itself may look at to plan, as a person looks at the screen: the scene
// (zones, prices, currencies, pieces on the ground), the hero, the walkable surface and the interface. It
// only reads; the player acts through the input alone. Built for one planning round and valid for it.
class PlayView {
public:
    // How far from a point the walkable surface is searched for a place to stand.
    static constexpr float STANDING_SEARCH_RADIUS = 4.0f;

    explicit PlayView(engine::World& world);

    engine::World& World() const { return world_; }
    // Nothing before the game scene has its hero, economy and walkable surface.
    bool Ready() const { return hero_ != nullptr && idle_ != nullptr && surface_ != nullptr; }
    PlayerController* Hero() const { return hero_; }
    IdleFramework::IdleManager* Idle() const { return idle_; }
    engine::navigation::NavigationSurface* Surface() const { return surface_; }
    engine::ui::UiSystem* Interface() const { return ui_; }
    double GameTime() const { return gameTime_; }

    // The active objects' components of type T, found once per view: the planners of one round share
    // one search of the scene.
    template <class T>
    const std::vector<T*>& Objects() const {
        std::any& found = objects_[std::type_index(typeid(T))];
        if (!found.has_value())
            found = world_.FindObjectsOfType<T>();
        return std::any_cast<const std::vector<T*>&>(found);
    }

    engine::Vector3 HeroPosition() const;
    float Money() const;
    // The amount of the economy's currency with this id; 0 without one.
    float Amount(std::string_view currency) const;

    // What the player is saving for: how much of each currency it lacks for the things it cannot afford
    // yet (see Planner::Wants). Set by the player for the planning round.
    void SetShortfalls(std::map<std::string, float, std::less<>> shortfalls) {
        shortfalls_ = std::move(shortfalls);
    }
    float Shortfall(std::string_view currency) const;
    // What the player is doing as the round begins (nothing between intents); set by the player, so a
    // planner can go on with what it started (tap the button of the zone the player walked to).
    const Intent* Pursued() const { return pursued_ ? &*pursued_ : nullptr; }
    void SetPursued(const Intent* intent) {
        if (intent != nullptr)
            pursued_ = *intent;
        else
            pursued_.reset();
    }

    // The walkable point nearest `point`, no farther than `searchRadius` from it.
    std::optional<engine::Vector3> StandingPoint(const engine::Vector3& point,
                                                 float searchRadius = STANDING_SEARCH_RADIUS) const;
    // How far the hero walks to `point` (a standing point) along the surface's paths; nothing when no
    // path gets there.
    std::optional<float> WalkingDistance(const engine::Vector3& point) const;
    // How far it is from `from` to `to` (standing points) along the surface's paths; nothing when no path
    // gets there.
    std::optional<float> WalkingDistance(const engine::Vector3& from, const engine::Vector3& to) const;
    // Where a tap hits `button`: its middle, when the button is shown, interactable and the topmost
    // thing there, so that a tap reaches it as a person's would; nothing otherwise.
    std::optional<engine::Vector2> TapPoint(const engine::ui::Button& button) const;

    // The distance on the ground, heights aside.
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

private:
    engine::World& world_;
    PlayerController* hero_ = nullptr;
    IdleFramework::IdleManager* idle_ = nullptr;
    engine::navigation::NavigationSurface* surface_ = nullptr;
    engine::ui::UiSystem* ui_ = nullptr;
    double gameTime_ = 0.0;
    mutable std::map<std::type_index, std::any> objects_;
    std::map<std::string, float, std::less<>> shortfalls_;
    std::optional<Intent> pursued_;
};

}  // namespace crownfield
