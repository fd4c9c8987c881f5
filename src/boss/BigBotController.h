#pragma once
// A marker component of the boss fight's big bot: it has no fields and does nothing.

#include "platform/core/Component.h"

namespace bl {

class BigBotController : public Component {
public:
    template <class T> static void describe(T&) {}
};

}  // namespace bl
