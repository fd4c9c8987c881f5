#pragma once
// A bot of the boss fight's flyers; it behaves exactly like any other bot.

#include "creatures/BotController.h"

namespace bl {

class FlyBotToGetBoss : public BotController {};

}  // namespace bl
