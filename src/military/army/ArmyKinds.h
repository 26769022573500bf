#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::military::army {

// The kinds of the fighting: "battleManager", "enemyCamp".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::military::army
