#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "idle/CurrencyData.h"

namespace crownfield {

// A house that counts into a currency ("houses") while it stands. The count is recounted, not added
// to: it is set to the number of houses of that currency standing in the world (active and enabled)
// whenever one comes or goes, and once more before the first frame, after the record has loaded. So
// the count equals the houses standing whatever the restarts: a house that appears after a load (built,
// or on land unlocked since) is counted once, and a saved count never adds to the houses of the scene.
class HouseController : public engine::Component {
public:
    const std::shared_ptr<IdleFramework::CurrencyData>& Currency() const { return currency_; }
    void SetCurrency(std::shared_ptr<IdleFramework::CurrencyData> currency) {
        currency_ = std::move(currency);
    }

    // The houses of `currency` standing in `world`, `leaving` aside (a house that is going).
    static int StandingHouses(const engine::World& world, const IdleFramework::CurrencyData& currency,
                              const HouseController* leaving = nullptr);

protected:
    void OnEnable() override { Recount(nullptr); }
    void OnDisable() override { Recount(this); }
    void Start() override { Recount(nullptr); }

private:
    void Recount(const HouseController* leaving);

    std::shared_ptr<IdleFramework::CurrencyData> currency_;
};

}  // namespace crownfield
