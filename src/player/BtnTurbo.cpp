#include "player/BtnTurbo.h"
