#pragma once

namespace crownfield {
class KindRegistry;
}

namespace IdleFramework {

// The economy's kinds and its lines in the headless summary (the level, then every currency).
void RegisterKinds(crownfield::KindRegistry& kinds);

}  // namespace IdleFramework
