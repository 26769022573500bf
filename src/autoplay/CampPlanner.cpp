/*
 * Decides when the hero may lead the recruits against a camp, where to stand for it, and which
 * camps to stay away from until then. Propose and KeepOut rest on the same strength test, Suffice:
 * outside a fight, a camp with enemies is either open to attack or circled by its Sight. Once a
 * battle has attackers the test no longer counts and no camp is circled. The enemy count feeds
 * Remaining, the milestones and the pacing figures, so the run does not end as completed while
 * enemies are left.
 */
#include "autoplay/CampPlanner.h"

#include <algorithm>
#include <string_view>

#include "autoplay/Troops.h"
#include "engine/physics/SphereVolume.h"
#include "military/DamageableCharacter.h"
#include "military/army/BarrackController.h"
#include "military/army/BattleManager.h"
#include "military/army/EnemyCampBuilder.h"
#include "military/army/FormationController.h"

namespace crownfield {

namespace {

// Without a sensor to measure, a soldier is taken to see this far.
constexpr float kDefaultSight = 5.0f;

// A missing sensor and one that is not a sphere both fail the cast and get the default.
float SensorRadius(const SoldierController& soldier) {
    const auto* sphere = dynamic_cast<const engine::physics::SphereVolume*>(soldier.Sensor());
    return sphere != nullptr ? sphere->GetRadius() : kDefaultSight;
}

bool EveryBarrackFull(const PlayView& view) {
    const std::vector<BarrackController*>& barracks = view.Objects<BarrackController>();
    // The empty check matters: all_of is true for an empty list, so having no barracks would
    // otherwise pass as having them all full.
    return !barracks.empty() && std::all_of(barracks.begin(), barracks.end(),
                                            [](const BarrackController* b) { return b->HasMaxSoldiers(); });
}

bool FightUnderWay(const PlayView& view) {
    const BattleManager* battle = BattleManager::In(view.World());
    return battle != nullptr && battle->HasAttackers();
}

// The sum of every fighter's health: a blow anywhere in the fight changes it.
float FightHealth(const PlayView& view, const std::vector<const SoldierController*>& enemies,
                  const std::vector<const SoldierController*>& recruits) {
    const DamageableCharacter* hero = view.Hero()->Damageable();
    return static_cast<float>(Troops::Health(enemies) + Troops::Health(recruits) +
                              (hero != nullptr ? hero->CurrentHealth() : 0));
}

}  // namespace

// The farthest flat distance from the formation's middle at which one of its enemies can see. An
// enemy 3 from the middle with a sensor radius of 5 gives 8; without enemies it is 0.
float CampPlanner::Sight(const FormationController& formation) {
    const engine::Vector3 middle = formation.GetTransform().GetPosition();
    float sight = 0.0f;
    for (const SoldierController* enemy : Troops::Enemies(formation))
        sight = std::max(sight, PlayView::FlatDistance(enemy->GetTransform().GetPosition(), middle) +
                                    SensorRadius(*enemy));
    return sight;
}

// Four recruits against six enemies are enough only once the barracks are full, when waiting would
// add no more. Without recruits the answer is no, whatever the barracks say.
bool CampPlanner::Suffice(const PlayView& view, const FormationController& formation) {
    const size_t recruits = Troops::Recruits(view).size();
    return recruits > 0 && (recruits >= Troops::Enemies(formation).size() || EveryBarrackFull(view));
}

std::string CampPlanner::CampName(const FormationController& formation) {
    constexpr std::string_view prefix = EnemyCampBuilder::kObjectPrefix;
    for (const engine::SceneObject* object = &formation.GetObject(); object != nullptr;
         object = object->GetParent()) {
        const std::string& name = object->GetName();
        if (name.rfind(prefix, 0) == 0)
            return name.substr(prefix.size());
    }
    return "camp";
}

void CampPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    const bool fighting = FightUnderWay(view);
    const std::vector<const SoldierController*> recruits = Troops::Recruits(view);
    const std::optional<engine::Vector3> troops = Troops::Middle(recruits);
    for (FormationController* formation : view.Objects<FormationController>()) {
        const std::vector<const SoldierController*> enemies = Troops::Enemies(*formation);
        // A fight under way is fought to its end, even when it goes badly.
        if (enemies.empty() || !troops || !(fighting || Suffice(view, *formation)))
            continue;
        const engine::Vector3 middle = formation->GetTransform().GetPosition();
        std::optional<engine::Vector3> stand;
        if (fighting) {
            // Taken anew at each planning round, so the destination follows the soldiers as they
            // move.
            stand = view.StandingPoint(*troops);
        } else {
            // The camp's edge on the side of the player's soldiers, where they will come from.
            engine::Vector3 towards = *troops - middle;
            towards.y = 0.0f;
            // Soldiers centred on the camp give no direction to normalize, so the hero's side is
            // used instead.
            if (towards.SqrMagnitude() < 1e-6f)
                towards = view.HeroPosition() - middle;
            // With equal sensors of 5 and the outermost enemy 3 from the middle, this is 8 - 5 +
            // SHOW_DEPTH: measured from that enemy's distance, not from the rim of its sight.
            // Reading front() relies on the empty check above.
            const float edge = Sight(*formation) - SensorRadius(*enemies.front()) + SHOW_DEPTH;
            stand = view.StandingPoint(middle + towards.Normalized() * edge);
        }
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Advance;
        intent.cost = 0.0f;  // a fight costs no money, and what it pays is worth having first
        intent.target = &formation->GetObject();
        intent.destination = *stand;
        intent.arrivalRadius = fighting ? WITH_THE_TROOPS : 1.0f;
        // A change in this value restarts the standing clock in AutoplayPlayer::Choose, so the
        // hero is not made to give up its place while blows still land.
        intent.progress = FightHealth(view, enemies, recruits);
        intent.label = "fight the " + CampName(*formation) + " camp";
        intents.push_back(std::move(intent));
    }
}

// Camps too strong to attack count too. Each new low in the total also restarts the player's
// progress limit.
int CampPlanner::EnemiesLeft(const PlayView& view) {
    int left = 0;
    for (const FormationController* formation : view.World().FindObjectsOfType<FormationController>(true))
        left += static_cast<int>(Troops::Enemies(*formation).size());
    return left;
}

int CampPlanner::Remaining(const PlayView& view) const {
    return EnemiesLeft(view);
}

void CampPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    const int left = EnemiesLeft(view);
    // The first round sets the baseline, before any loss can be measured. From 12, a count of 11
    // reaches the first milestone and 0 reaches both; a world starting without enemies reaches
    // neither.
    if (startingEnemies_ < 0)
        startingEnemies_ = left;
    if (left < startingEnemies_)
        milestones.Reach("first enemy defeated", view.GameTime());
    if (startingEnemies_ > 0 && left == 0)
        milestones.Reach("every camp beaten", view.GameTime());
}

void CampPlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    // In a fight the hero has to join the soldiers inside the camp's sight, which a circle would
    // block.
    if (FightUnderWay(view))
        return;
    for (const FormationController* formation : view.Objects<FormationController>()) {
        if (!Troops::Enemies(*formation).empty() && !Suffice(view, *formation))
            places.push_back(
                {formation->GetTransform().GetPosition(), Sight(*formation), &formation->GetObject()});
    }
}

void CampPlanner::Count(const PlayView& view, std::vector<PacingCount>& counts) const {
    counts.push_back({"enemies", static_cast<double>(EnemiesLeft(view))});
}

}  // namespace crownfield
