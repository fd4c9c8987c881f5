#pragma once
// Marks an attack button's cooldown; it has no behaviour.

#include "platform/core/Component.h"

namespace bl {

class attackCd : public Component {};

}  // namespace bl
