#pragma once
// The agents on one NavMesh, moved together. update() moves them in the order they were added
// and then pushes apart those that overlap, so the same inputs give the same positions.

#include "platform/math/Vec.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace bl {

class NavCrowd {
public:
    // The mesh must outlive the crowd.
    explicit NavCrowd(const NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places the agent on the mesh near `position` (see NavAgent::isOnMesh when there is none).
    NavAgent& addAgent(Vec3 position);
    // Ends the agent; references to it dangle afterwards.
    void removeAgent(const NavAgent& agent);
    size_t agentCount() const { return agents_.size(); }
    NavAgent& agent(size_t index) { return *agents_[index]; }

    void update(float dt);

private:
    void separate();

    const NavMesh& mesh_;
    NavMesh::QueryPtr query_;
    std::vector<std::unique_ptr<NavAgent>> agents_;
};

}  // namespace bl
