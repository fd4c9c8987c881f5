/*
 * Forwards a component's calls to the crowd agent that NavSystem assigns to it. Enabling, setting
 * a destination and warping go through agentFor, which may build the mesh and create the agent.
 * The other calls use an agent only if one is already there, and otherwise do nothing or return
 * false or zero.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"

namespace bl {

void NavMeshAgent::onEnable() { engine().system<NavSystem>().agentFor(*this); }

void NavMeshAgent::onDisable() {
    if (auto* s = engine().findSystem<NavSystem>()) s->release(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    NavAgent* a = engine().system<NavSystem>().agentFor(*this);
    return a && a->setDestination(target);
}

void NavMeshAgent::resetPath() {
    if (agent_) agent_->resetPath();
}

bool NavMeshAgent::hasPath() const { return agent_ && agent_->hasPath(); }

float NavMeshAgent::remainingDistance() const { return agent_ ? agent_->remainingDistance() : 0.0f; }

Vec3 NavMeshAgent::velocity() const { return agent_ ? agent_->velocity() : Vec3{}; }

void NavMeshAgent::setVelocity(Vec3 v) {
    if (agent_) agent_->setVelocity(v);
}

bool NavMeshAgent::isOnNavMesh() const { return agent_ && agent_->isOnMesh(); }

bool NavMeshAgent::warp(Vec3 position) {
    NavAgent* a = engine().system<NavSystem>().agentFor(*this);
    if (!a || !a->warp(position)) return false;
    transform().setPosition(a->position() + Vec3{0, baseOffset, 0});
    // Recorded without baseOffset, as afterUpdate compares it, so this move is not taken for one
    // by hand.
    written_ = a->position();
    hasWritten_ = true;
    return true;
}

}  // namespace bl
