// One running copy of the game per user data folder, for both hosts.
#pragma once

#include <string>

#include "engine/instance_lock.h"

namespace orvanta::host {

// Takes the user data folder for this process. True when it cannot be had, because another running
// copy has it or because it cannot be made or locked: then the player has been told so (on stderr
// and in a message box) and the program must end without writing anything there.
bool refuseSecondCopy();

// What the player is told for a lock that was not had; "" when it was.
std::string refusalText(engine::InstanceLock lock, const std::string& folder, const std::string& reason);

}  // namespace orvanta::host
