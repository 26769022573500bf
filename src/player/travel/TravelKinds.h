#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::player::travel {

// Kinds "fastTravelStation", "fastTravel" and "fastTravelMap".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::player::travel
