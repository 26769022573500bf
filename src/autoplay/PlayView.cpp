/*
 * Answers the planners' questions about the hero, money, paths and buttons from pointers the
 * constructor looks up once per view. Any of them can be missing, so the readers fall back to zero
 * or to nothing. Distances take two steps: StandingPoint moves a place onto the walkable surface,
 * and WalkingDistance adds up the path between two such points. TapPoint asks the interface
 * whether a touch would really reach a button.
 */
#include "autoplay/PlayView.h"

#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"

namespace crownfield {

// Without a game manager the hero stays null and Ready is false. The game time is read once here,
// so everything noted through this view carries the same time.
PlayView::PlayView(engine::World& world) : world_(world) {
    if (const GameManager* game = engine::SingleInstance<GameManager>::In(world))
        hero_ = game->Player();
    idle_ = engine::SingleInstance<IdleFramework::IdleManager>::In(world);
    if (auto* navigation = world.GetServices().Find<engine::navigation::NavigationSystem>())
        surface_ = &navigation->Surface();
    ui_ = world.GetServices().Find<engine::ui::UiSystem>();
    if (const auto* clock = world.GetServices().Find<engine::Clock>())
        gameTime_ = clock->GameTime();
}

engine::Vector3 PlayView::HeroPosition() const {
    return hero_ != nullptr ? hero_->GetTransform().GetPosition() : engine::Vector3{};
}

float PlayView::Money() const {
    return idle_ != nullptr ? idle_->CurrentMoney() : 0.0f;
}

float PlayView::Amount(std::string_view currency) const {
    const IdleFramework::CurrencyController* found =
        idle_ != nullptr ? idle_->GetCurrency(currency) : nullptr;
    return found != nullptr ? found->Amount() : 0.0f;
}

float PlayView::Shortfall(std::string_view currency) const {
    const auto found = shortfalls_.find(currency);
    return found != shortfalls_.end() ? found->second : 0.0f;
}

// Ground x and z become a flat vector: (0, 5, 0) and (3, 0, 4) are 5 apart, whatever their
// heights.
float PlayView::FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector2{a.x - b.x, a.z - b.z}.Magnitude();
}

std::optional<engine::Vector3> PlayView::StandingPoint(const engine::Vector3& point,
                                                       float searchRadius) const {
    engine::Vector3 nearest;
    if (surface_ == nullptr || !surface_->FindNearestPoint(point, searchRadius, nearest))
        return std::nullopt;
    return nearest;
}

std::optional<float> PlayView::WalkingDistance(const engine::Vector3& point) const {
    // The hero may stand slightly off the surface, so the path starts at the nearest walkable
    // point and the gap is added: 0.4 off and a path of 6 give 6.4.
    const std::optional<engine::Vector3> from = StandingPoint(HeroPosition());
    if (!from)
        return std::nullopt;
    const std::optional<float> length = WalkingDistance(*from, point);
    return length ? std::optional<float>(*length + FlatDistance(HeroPosition(), *from)) : std::nullopt;
}

std::optional<float> PlayView::WalkingDistance(const engine::Vector3& from, const engine::Vector3& to) const {
    std::vector<engine::Vector3> corners;
    if (surface_ == nullptr || !surface_->FindPath(from, to, corners))
        return std::nullopt;
    // A path that stops short of the point ends at the nearest place it reaches: not there.
    if (corners.empty() || FlatDistance(corners.back(), to) > 0.5f)
        return std::nullopt;
    // The path need not begin exactly at `from`, so the step to its first corner counts too. From
    // (0, 0) over (0, 0), (3, 0) and (3, 4) the sum is 0 + 3 + 4 = 7.
    float length = FlatDistance(from, corners.front());
    for (size_t i = 1; i < corners.size(); ++i)
        length += FlatDistance(corners[i - 1], corners[i]);
    return length;
}

std::optional<engine::Vector2> PlayView::TapPoint(const engine::ui::Button& button) const {
    if (ui_ == nullptr || !button.GetObject().IsActiveInHierarchy() || !button.IsInteractable())
        return std::nullopt;
    const auto* rect = button.GetObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr)
        return std::nullopt;
    // The rectangles as the next frame's hit test will see them.
    ui_->UpdateLayout();
    const engine::Vector2 middle = rect->GetScreenRect().Center();
    const std::vector<engine::ui::RaycastResult> hits = ui_->Events().RaycastAll(middle);
    if (hits.empty())
        return std::nullopt;
    // The hit may be a child of the button, such as its label, so the parents are searched
    // upwards. Only the first hit counts: anything else lying over the middle blocks the tap.
    for (const engine::SceneObject* object = hits.front().object; object != nullptr;
         object = object->GetParent()) {
        if (object == &button.GetObject())
            return middle;
    }
    return std::nullopt;
}

}  // namespace crownfield
