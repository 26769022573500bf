#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::military::army {

// The kinds of the fighting: "barrack", "barrackDialog", "battleManager", "enemyCamp", and the summary's
// line of the soldiers at the barracks.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::military::army
