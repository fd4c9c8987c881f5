/*
 * Enabling requests a mesh that is built later; disabling drops it if this surface is still
 * current.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"

namespace bl {

void NavMeshSurface::onEnable() { engine().system<NavSystem>().requestBuild(*this); }

void NavMeshSurface::onDisable() {
    if (auto* s = engine().findSystem<NavSystem>()) s->dropSurface(*this);
}

}  // namespace bl
