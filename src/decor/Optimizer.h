#pragma once
// Switches the scenery objects of one tag on near its object and off far from it. The checks are
// spread over frames: `steps` objects a frame, round-robin, each a squared horizontal distance.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Optimizer : public Component {
public:
    float dist = 0;  // squared horizontal distance
    int steps = 0;   // objects visited a frame
    std::string tag;
    int x = 0;  // round-robin index
    float d = 0, dx = 0, dy = 0;  // the last check
    std::vector<Ref<GameObject>> gos;
    std::vector<Transform*> tranform_gos;

    template <class T> static void describe(T& t) {
        t.field("dist", &Optimizer::dist)
            .field("steps", &Optimizer::steps)
            .field("tag", &Optimizer::tag)
            .template property<int>("x", [](const Optimizer& o) { return o.x; })
            .template property<int>("managed", [](const Optimizer& o) { return static_cast<int>(o.gos.size()); })
            .template property<int>("shown", [](const Optimizer& o) { return o.shownCount(); });
    }

    // How many of the managed objects are switched on.
    int shownCount() const;

    void start() override;
    void update() override;
};

}  // namespace bl
