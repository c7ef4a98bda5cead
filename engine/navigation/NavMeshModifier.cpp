/*
 * Registers the modifier and its one field for reflection; NavMeshGeometry reads the flag.
 */
#include "engine/navigation/NavMeshModifier.h"

#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(NavMeshModifier)
void NavMeshModifier::reflect(TypeBuilder<NavMeshModifier>& t) {
    t.field("IgnoreFromBuild", &NavMeshModifier::IgnoreFromBuild);
}

} // namespace engine
