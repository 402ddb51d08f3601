// One running copy of the game per user data folder, for both hosts.
#pragma once

namespace orvanta::host {

// Takes the lock of the user data folder for this process. True when another running copy has it:
// then the player has been told so (on stderr and in a message box) and the program must end.
bool refuseSecondCopy();

}  // namespace orvanta::host
