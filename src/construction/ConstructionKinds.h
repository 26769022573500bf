#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::construction {

// The construction kinds: "construction" (a site the hero pays into) and "gate" (a barrier that opens
// once a site's building is finished); the headless summary's line of what was built.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::construction
