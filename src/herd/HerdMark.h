#pragma once
// Shows its object's children above a herd animal while the animal is an ally, so that the
// player tells the herd from the strangers at a glance.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class allyScript;

class HerdMark : public Component {
public:
    template <class T> static void describe(T&) {}

    void start() override;
    void lateUpdate() override;

private:
    Ref<allyScript> animal;
    bool shown = false;
    bool applied = false;  // the children have been set once
};

}  // namespace bl
