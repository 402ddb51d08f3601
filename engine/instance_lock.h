// One running copy of the game per user data folder, and no write into a folder another copy holds.
#pragma once

#include <string>

namespace orvanta::engine {

enum class InstanceLock {
  held,   // this process has it for the rest of its life
  busy,   // another running process has it
  error,  // it cannot be made or locked
};

// Takes the lock file at path, creating it when needed. The lock goes with the process.
InstanceLock acquireInstanceLock(const std::string& path);

// Takes the user data folder for this process's life, making it when it is missing. On Linux the
// folder itself is locked (nothing inside it can be in the way); on Windows a lock file in it is,
// and the folder stays open so that it cannot be renamed or deleted meanwhile. Taking the folder
// this process already holds again is "held". `reason` gets the system's words for an error.
InstanceLock holdDataFolder(const std::string& folder, std::string* reason = nullptr);

// Asked before every write into `folder`: passes when it is the folder this process holds (taken
// now when the process holds none or another), and when it has gone from its path (deleted, or
// renamed away) a new one is made and taken. Throws FileError when the folder cannot be taken, or
// when the path now names a folder this process did not take (another copy's, made after a rename),
// so that its writes never land in someone else's folder.
void confirmDataFolder(const std::string& folder);

// The game's user data folder (not created): APPDATA, else HOME, else the working folder, each
// followed by "orvanta_game". A variable set but empty still counts.
std::string userDataFolder();

// Tests only: lets go of the held folder.
void releaseDataFolderForTests();

}  // namespace orvanta::engine
