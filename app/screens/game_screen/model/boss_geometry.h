// Sheet geometry of the boss: its collision box and where each sprite sheet's frame is drawn so the
// body stays in place from sheet to sheet. The operations are members of GMammoth (entities.h).
#pragma once

#include "app/screens/game_screen/model/entities.h"
