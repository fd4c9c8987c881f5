#pragma once
// A waypoint of the traffic graph: the waypoints a car may drive on to from here.

#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class WP : public Component {
public:
    std::vector<Ref<GameObject>> next_wps;
    std::vector<Ref<GameObject>> prev_wps;  // carried

    template <class T> static void describe(T& t) {
        t.field("next_wps", &WP::next_wps).field("prev_wps", &WP::prev_wps);
    }
};

}  // namespace bl
