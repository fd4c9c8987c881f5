#pragma once
// Marks the countdown's label; it has no behaviour of its own.

#include "platform/core/Component.h"

namespace bl {

class TextTimer : public Component {};

}  // namespace bl
