#include "engine/navigation/NavigationModule.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

NavigationModule::NavigationModule() {
    // Scene files name these types: make sure the linker kept their registrations.
    (void)NavMeshSurface::staticType();
    (void)NavMeshModifier::staticType();
    (void)NavMeshAgent::staticType();
}

void NavigationModule::sceneChanged(Scene* scene) {
    NavMeshWorld::sceneChanged();
    if (scene) (void)NavMeshWorld::current();
}

} // namespace engine
