// Messages to the player outside the game's window, for both hosts: a start-up failure is shown
// in a message box besides stderr, as a player starting from the desktop sees no console.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime.h"

namespace orvanta::host {

// The player's text for a failure to start: what happened and what to do, then the detail.
std::string startFailureText(engine::StartFailure kind, const std::string& detail);

// Whether a message box may be shown, from ORVANTA_NO_MESSAGE_BOX (set and not empty: never) and
// SDL_VIDEODRIVER (dummy or offscreen: a headless run, where nobody could close it).
bool messageBoxWanted(const std::optional<std::string>& suppress, const std::optional<std::string>& videoDriver);

// Shows text in a modal message box titled «Орванта» when wanted by this process's environment;
// returns once the player has closed it (at once when none is shown). stderr is the caller's.
void showMessageBox(const std::string& text, bool error);

// The hosts' start-up failure hook: keeps the player's text (the first failure's) for
// showStartFailure.
void noteStartFailure(engine::StartFailure kind, const std::string& detail);
bool startFailureNoted();
// Shows the kept text in a message box, if a failure was noted. Called once the failed start's
// window and video system are gone, as the second-copy message is shown before they exist.
void showStartFailure();

}  // namespace orvanta::host
