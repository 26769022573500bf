#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::resources {

// The resources' kinds: collectibles lying in the world.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::resources
