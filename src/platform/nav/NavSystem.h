#pragma once
// Builds the scene's navigation mesh on first use (when a NavMeshSurface asks for one) and moves
// the agents once a frame, after the frame's updates.

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bl {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshSurface;
class NavAgent;

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    // The mesh, built now if a surface asked for it; null when there is none or nothing walkable.
    const NavMesh* mesh();
    void requestBuild(NavMeshSurface& surface);
    void dropSurface(NavMeshSurface& surface);
    // The agent behind a component, made when the mesh exists.
    NavAgent* agentFor(NavMeshAgent& agent);
    void release(NavMeshAgent& agent);

    void afterUpdate(Engine& engine) override;
    void sceneUnloaded(Engine& engine) override;

private:
    void build();
    void push(NavMeshAgent& a);

    Engine& engine_;
    Ref<NavMeshSurface> surface_;
    bool dirty_ = false;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace bl
