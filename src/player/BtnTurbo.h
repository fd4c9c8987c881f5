#pragma once
// Marks the turbo button; it has no behaviour.

#include "platform/core/Component.h"

namespace bl {

class BtnTurbo : public Component {};

}  // namespace bl
