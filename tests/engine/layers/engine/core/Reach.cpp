// Reaches up into the platform module and into the game.
#include "engine/core/Reach.h"
#include "engine/platform/Window.h"
#include "game/battle/Cube.h"
