#include "boss/FlyBotToGetBoss.h"
