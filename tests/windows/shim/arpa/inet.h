// Windows stand-in for a socket header of the shared tests (see posix_shim.h).
#pragma once
#include "../posix_shim.h"
