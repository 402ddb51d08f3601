// Windows stand-in for the socket header of the shared tests (see posix_shim.h).
#pragma once
#include "../posix_shim.h"
