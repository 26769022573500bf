#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::game::devtools {

// Kind "developerTools".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::game::devtools
