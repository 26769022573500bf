#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::interaction {

// The interaction zones' kinds.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::interaction
