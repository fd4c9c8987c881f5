#pragma once
// Marks the loading notice's animation; it has no behaviour of its own.

#include "platform/core/Component.h"

namespace bl {

class LoadingAnim : public Component {};

}  // namespace bl
