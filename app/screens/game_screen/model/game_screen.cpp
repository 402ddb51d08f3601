#include "app/screens/game_screen/model/game_screen.h"
