#pragma once
// Marks a civilian in scene content; nothing reads it and it does nothing.

#include "platform/core/Component.h"

namespace bl {

class CivilianBotController : public Component {};

}  // namespace bl
