/*
 * Makes level entries of the kind "style" go to StyleBuilder for reading.
 */
#include "military/MilitaryKinds.h"

#include "content/KindRegistry.h"
#include "military/StyleBuilder.h"

namespace crownfield::military {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<StyleBuilder>("style");
}

}  // namespace crownfield::military
