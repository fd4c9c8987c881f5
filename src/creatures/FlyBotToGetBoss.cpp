#include "creatures/FlyBotToGetBoss.h"
