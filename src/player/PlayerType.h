#pragma once
// Whether the player's bird walks or flies.

#include <cstdint>
#include <utility>

#include "platform/content/EnumNames.h"

namespace bl {

enum class PlayerType : int32_t { Ground = 0, Bird = 1 };

template <> struct EnumNames<PlayerType> {
    static constexpr std::pair<PlayerType, const char*> values[] = {
        {PlayerType::Ground, "Ground"}, {PlayerType::Bird, "Bird"}};
};

}  // namespace bl
