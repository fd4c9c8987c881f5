#include "creatures/CivilianBotController.h"
