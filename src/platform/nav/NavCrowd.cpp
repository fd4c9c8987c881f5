#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>

namespace bl {

namespace {

// Search state shared by the agents' path requests; enough for a path across a 400 m world.
constexpr int kQueryNodes = 8192;

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : mesh_(mesh), query_(mesh.createQuery(kQueryNodes)) {}

NavCrowd::~NavCrowd() = default;

NavAgent& NavCrowd::addAgent(Vec3 position) {
    agents_.push_back(std::make_unique<NavAgent>(mesh_, *query_, position));
    return *agents_.back();
}

void NavCrowd::removeAgent(const NavAgent& agent) {
    std::erase_if(agents_, [&](const std::unique_ptr<NavAgent>& a) { return a.get() == &agent; });
}

void NavCrowd::update(float dt) {
    if (dt <= 0) return;
    for (auto& a : agents_) a->step(dt);
    separate();
}

// Contact only: agents that touch are pushed apart by half the overlap each. Acting over a
// wider range would hold agents short of targets next to a neighbour.
void NavCrowd::separate() {
    const float height = mesh_.settings().agentHeight;
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        if (!a.active()) continue;
        for (size_t j = i + 1; j < agents_.size(); ++j) {
            NavAgent& b = *agents_[j];
            if (!b.active()) continue;
            const float reach = a.radius() + b.radius();
            Vec3 d = b.position() - a.position();
            if (reach <= 0 || std::fabs(d.y) > height) continue;
            d.y = 0;
            const float dist = d.length();
            if (dist >= reach) continue;
            // Agents on the same spot part along x, the same way every run.
            const Vec3 n = dist > 1e-5f ? d / dist : Vec3::right();
            const Vec3 push = n * ((reach - dist) * 0.5f);
            a.nudge(-push);
            b.nudge(push);
        }
    }
}

}  // namespace bl
