#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::resources::nodes {

// The kinds of the resource nodes' room: mining zones with their nodes.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::resources::nodes
