#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::military::conquest {

// The conquest's kinds and its line of the headless summary (the captured kingdoms).
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::military::conquest
