#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::military {

// The kinds of the military bases: "style".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::military
