#pragma once
// Idle life for an animal on display: when none of its idle clips is playing, it blends into a
// random one of its list.

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class panpam : public Component {
public:
    std::vector<std::string> nameAnim;

    template <class T> static void describe(T& t) { t.field("nameAnim", &panpam::nameAnim); }

    void start() override;
    void update() override;

private:
    Ref<Animation> anim;
};

}  // namespace bl
