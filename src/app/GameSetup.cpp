#include "app/GameSetup.h"

#include "platform/app/Runner.h"

void registerGame(bl::Runner&) {}
