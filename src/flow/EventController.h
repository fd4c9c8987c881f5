#pragma once
// Marks the object that receives interface events; it has no behaviour of its own.

#include "platform/core/Component.h"

namespace bl {

class EventController : public Component {};

}  // namespace bl
