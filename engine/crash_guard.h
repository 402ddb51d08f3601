// A native crash (a fault signal on Linux, an unhandled exception on Windows) leaves one record in
// the crash journal: what happened and the stack where it can be walked. The record is written
// from the handler itself, so only what is safe there is used: a path prepared beforehand, open
// and write, no allocation. The process then ends as the crash it is (same signal, same code).
#pragma once

#include <string>

namespace orvanta::engine {

// Installs the handlers once per process (later calls do nothing). Called by the host before the
// app is loaded. A handler that was there before (a sanitizer's) still runs after the record.
void installCrashGuard();

// The journal the record is appended to (created when missing); "" writes to stderr only. Keeps
// its own copy of the path and the local time offset for the stamp. Any thread, any time.
void setCrashJournalPath(const std::string& path);

// The journal path the handler would use now ("" when none).
std::string crashJournalPath();

}  // namespace orvanta::engine
