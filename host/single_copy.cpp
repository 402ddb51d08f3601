/*
 * Tries to take the user data folder and turns the outcome into the player's message. The text
 * also carries the decision: empty lets the start go on, anything else is printed, offered as a
 * box and reported to the caller as a refusal.
 */
#include "host/single_copy.h"

#include <cstdio>
#include <string>

#include "engine/instance_lock.h"
#include "host/message_box.h"

namespace orvanta::host {

std::string refusalText(engine::InstanceLock lock, const std::string& folder, const std::string& reason) {
  switch (lock) {
    case engine::InstanceLock::held:
      return "";
    case engine::InstanceLock::busy:
      return "Игра «Орванта» уже запущена. Переключитесь на её окно.";
    // Leaves the switch for the longer text below, the only one that uses folder and reason.
    case engine::InstanceLock::error:
      break;
  }
  return "Игра «Орванта» не может занять папку своих сохранений:\n" + folder + "\n(" + reason +
         ")\nБез неё другая запущенная копия игры могла бы испортить сохранения. Проверьте, что эта папка "
         "доступна для записи, и запустите игру снова.";
}

bool refuseSecondCopy() {
  const std::string folder = engine::userDataFolder();
  std::string reason;
  const engine::InstanceLock lock = engine::holdDataFolder(folder, &reason);
  const std::string text = refusalText(lock, folder, reason);
  // Relies on refusalText giving an empty text for a held lock and for no other outcome.
  if (text.empty()) return false;
  std::fprintf(stderr, "%s\n", text.c_str());
  // Without a display (or in a headless run, where nobody could close a box) the line above is
  // the whole answer.
  showMessageBox(text, lock == engine::InstanceLock::error);
  return true;
}

}  // namespace orvanta::host
