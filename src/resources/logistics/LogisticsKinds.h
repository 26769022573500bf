#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::resources::logistics {

// The kinds of the logistics room: "storage", "storageDialog", "storageCapacityButton",
// "tradingPost", "resourceRoute", "house"; and the summary's line of each storage's stock and workers.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::resources::logistics
