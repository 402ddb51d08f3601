// Where the app keeps what it writes: the per-user data folder.
#pragma once

#include <string>

namespace orvanta::platform_env {

// APPDATA, else HOME, else the working folder, + "orvanta_game"; created with its parents on the
// first call and kept for the run. A failure to create it is thrown and nothing is kept, so the
// next call tries again.
std::string appDataDir();

// Forgets the kept folder (tests only).
void resetForTests();

}  // namespace orvanta::platform_env
