#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::analytics {

// The analytics room's line in the headless summary: the session the reporter counted.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::analytics
