// The crash journal: every unexpected error, one banner per run and a note after each upload, in
// crash.log in the user data folder. The previous run's journal is kept as crash_prev.log and can
// be sent to the game's server.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/task.h"

namespace orvanta {

// What the toolkit hands its error hook.
struct FrameworkErrorDetails {
  std::string error;                 // the error's text
  std::optional<std::string> stack;  // none when the toolkit has none
  std::string context;               // where it happened, as the toolkit describes it; may be empty
  std::string library;               // the library that reported the error
};

// A failed upload. `error` is the message shown to the player.
class CrashLogException : public std::exception {
 public:
  explicit CrashLogException(std::string error) : error(std::move(error)) {}
  std::string error;
};

class CrashLog {
 public:
  // crash.log and crash_prev.log in the user data folder, computed on first use. They throw only
  // when the data folder cannot be created.
  static const std::string& filePath();
  static const std::string& prevFilePath();

  // The repeat filter: when and what was last recorded.
  static engine::WallTime lastEntryAt;
  static std::string lastMessage;

  // None of these raise: a journal that cannot be written must never stop the game.
  static void record(const std::string& error, const std::optional<std::string>& stack, const std::string& source);
  static void recordFrameworkError(const FrameworkErrorDetails& details);
  static void write(const std::string& text);
  // Moves the last run's journal aside and writes this run's banner. Computing the journal's path
  // is the one step that may throw (the data folder cannot be created); start-up handles that.
  static void startSession();
  // The previous run's journal; "" when there is none.
  static std::string read();

  // Sends the previous run's journal to the game's server; the number of bytes it stored.
  // Fails with CrashLogException carrying the message for the player.
  static engine::Task<int> send();

  // Tests only: another server address, a shorter upload time-out, and forgetting paths, the
  // filter, the address and the time-out.
  static void setServerUrlForTests(std::string url);
  static void setUploadTimeoutForTests(double seconds);
  static void resetForTests();
};

}  // namespace orvanta
