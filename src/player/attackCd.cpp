#include "player/attackCd.h"
