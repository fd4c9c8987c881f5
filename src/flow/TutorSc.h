#pragma once
// A tutorial hint: it stays for 3 seconds, rises for 2, then is removed (with its parent when
// asked).

#include "platform/core/Component.h"

namespace bl {

class TutorSc : public Component {
public:
    bool iMustKillMyParent = false;

    template <class T> static void describe(T& t) {
        t.field("iMustKillMyParent", &TutorSc::iMustKillMyParent)
            .template property<float>("t", [](const TutorSc& s) { return s.t; });
    }

    void update() override;

private:
    float t = 0;  // runs at twice the frame time
    bool gone = false;
};

}  // namespace bl
