// One running copy of the game per user data folder: a lock file in the folder, held for the
// process' life, tells a second start that the folder is taken.
#pragma once

#include <string>

namespace orvanta::engine {

enum class InstanceLock {
  held,   // this process has the folder for the rest of its life
  busy,   // another running process has it
  error,  // the lock file cannot be made or locked (the game then runs without it)
};

// Takes the lock file at path, creating it when needed. The lock goes with the process.
InstanceLock acquireInstanceLock(const std::string& path);

// The game's user data folder (not created): APPDATA, else HOME, else the working folder, each
// followed by "orvanta_game". A variable set but empty still counts.
std::string userDataFolder();

}  // namespace orvanta::engine
