/*
 * Keeps one navigation mesh with its crowd and moves the agents after each update. requestBuild
 * only marks the mesh dirty; the next mesh() call, often made by agentFor, gathers terrains,
 * modifiers and static boxes and builds it. Agents live in the crowd, so the components' agent_
 * pointers are cleared before the crowd is destroyed, and the crowd goes before the mesh it refers
 * to. afterUpdate pushes settings, steps the crowd and writes positions back, with written_
 * telling its own writes from moves by game code.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace bl {

NavSystem::NavSystem(Engine& engine) : engine_(engine) {}

NavSystem::~NavSystem() {
    for (auto& a : agents_)
        if (a) a->agent_ = nullptr;
    crowd_.reset();
    mesh_.reset();
}

void NavSystem::requestBuild(NavMeshSurface& surface) {
    surface_ = &surface;
    dirty_ = true;
}

void NavSystem::dropSurface(NavMeshSurface& surface) {
    // A newer surface may have replaced this one through requestBuild, and disabling the older
    // must not take away the newer one's mesh.
    if (surface_.get() != &surface) return;
    surface_.reset();
    for (auto& a : agents_)
        if (a) a->agent_ = nullptr;
    crowd_.reset();
    mesh_.reset();
    dirty_ = false;
}

const NavMesh* NavSystem::mesh() {
    if (dirty_) build();
    return mesh_.get();
}

void NavSystem::build() {
    // Cleared before any work, so a failed build is not retried on each mesh() call but waits for
    // the next requestBuild.
    dirty_ = false;
    for (auto& a : agents_)
        if (a) a->agent_ = nullptr;
    crowd_.reset();
    mesh_.reset();
    NavMeshSurface* s = surface_.get();
    if (!s) return;
    NavGeometry geometry;
    for (Terrain* t : engine_.findObjectsOfType<Terrain>()) {
        Vec3 o = t->transform().position();
        // The terrain's position is its centre in x and z, while the heightfield starts at a
        // corner: size 100 at x = 0 starts at -50.
        geometry.addHeightfield(t->samples(), t->resolution, t->resolution, t->cellSize(),
                                {o.x - t->size / 2, o.y, o.z - t->size / 2}, s->terrainArea);
    }
    for (NavModifier* m : engine_.findObjectsOfType<NavModifier>()) {
        const Transform& tr = m->transform();
        Vec3 size = scale(m->size, tr.lossyScale());
        if (m->walkable) geometry.addBox(tr.position(), size, tr.rotation(), m->area);
        else geometry.addBoxObstacle(tr.position(), size, tr.rotation());
    }
    for (BoxCollider* b : engine_.findObjectsOfType<BoxCollider>()) {
        if (b->isTrigger || b->attachedRigidbody() || b->getComponent<NavModifier>()) continue;
        // The mask is tested as unsigned so that -1 selects all 32 layers; a mask of 5 keeps boxes
        // on layers 0 and 2.
        if (!((static_cast<unsigned>(s->obstacleLayers) >> b->gameObject().layer()) & 1u)) continue;
        const Transform& tr = b->transform();
        geometry.addBoxObstacle(tr.transformPoint(b->center), scale(b->size, tr.lossyScale()), tr.rotation());
    }
    NavMeshSettings settings;
    settings.cellSize = s->cellSize;
    settings.agentRadius = s->agentRadius;
    settings.agentHeight = s->agentHeight;
    settings.agentClimb = s->agentClimb;
    settings.agentMaxSlope = s->agentMaxSlope;
    try {
        mesh_ = std::make_unique<NavMesh>(geometry, settings);
        crowd_ = std::make_unique<NavCrowd>(*mesh_);
    } catch (const std::exception& e) {
        engine_.log().error(std::string("navigation mesh: ") + e.what());
        // If the crowd's constructor threw, the mesh already exists; dropping it keeps the two
        // present or absent together.
        mesh_.reset();
    }
}

NavAgent* NavSystem::agentFor(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.emplace_back(&a);
    if (a.agent_) return a.agent_;
    if (!mesh() || !crowd_) return nullptr;
    a.agent_ = &crowd_->addAgent(a.transform().position());
    a.written_ = a.transform().position();
    a.hasWritten_ = true;
    push(a);
    return a.agent_;
}

void NavSystem::release(NavMeshAgent& a) {
    if (a.agent_ && crowd_) crowd_->removeAgent(*a.agent_);
    a.agent_ = nullptr;
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &a; });
}

// Needs a.agent_ to be set. Most setters run only on a changed value, and an areaMask of -1
// converts to 0xffffffff, which is NavMesh::kAllAreas.
void NavSystem::push(NavMeshAgent& a) {
    NavAgent& n = *a.agent_;
    if (n.speed() != a.speed) n.setSpeed(a.speed);
    if (n.acceleration() != a.acceleration) n.setAcceleration(a.acceleration);
    if (n.angularSpeed() != a.angularSpeed) n.setAngularSpeed(a.angularSpeed);
    if (n.stoppingDistance() != a.stoppingDistance) n.setStoppingDistance(a.stoppingDistance);
    if (n.radius() != a.radius) n.setRadius(a.radius);
    n.setUpdateRotation(a.updateRotation);
    if (n.areaMask() != static_cast<uint32_t>(a.areaMask)) n.setAreaMask(static_cast<uint32_t>(a.areaMask));
    n.setEnabled(a.isActiveAndEnabled());
}

void NavSystem::afterUpdate(Engine& engine) {
    if (!crowd_) return;
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    for (auto& ref : agents_) {
        NavMeshAgent& a = *ref;
        if (!a.agent_) continue;
        push(a);
        Vec3 p = a.transform().position() - Vec3{0, a.baseOffset, 0};
        // The squared limit stands for a distance of 0.0001, so rounding in the transform does not
        // cause a warp, while a move of 0.001 (squared 1e-6) does.
        if (a.hasWritten_ && (p - a.written_).sqrLength() > 1e-8f) a.agent_->warp(p);
    }
    crowd_->update(engine.time().deltaTime);
    for (auto& ref : agents_) {
        NavMeshAgent& a = *ref;
        // An agent off the mesh leaves its transform where it is.
        if (!a.agent_ || !a.agent_->isOnMesh()) continue;
        Vec3 p = a.agent_->position();
        a.transform().setPosition(p + Vec3{0, a.baseOffset, 0});
        a.written_ = p;
        a.hasWritten_ = true;
        if (a.updateRotation) {
            Vec3 e = a.transform().eulerAngles();
            a.transform().setEulerAngles({e.x, a.agent_->heading(), e.z});
        }
    }
}

void NavSystem::sceneUnloaded(Engine&) {
    // A surface that survives the unload keeps its mesh and agents.
    if (surface_) return;
    for (auto& a : agents_)
        if (a) a->agent_ = nullptr;
    agents_.clear();
    crowd_.reset();
    mesh_.reset();
}

}  // namespace bl
