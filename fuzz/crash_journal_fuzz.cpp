// The previous run's crash journal: read, then made into the report the upload sends.
#include <filesystem>
#include <fstream>

#include "app/data/crash_log.h"
#include "fuzz/fake_http.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const std::string prev = CrashLog::prevFilePath();
  std::ofstream(prev, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  const std::string journal = CrashLog::read();
  fuzz::nextResponse = {200, {}};
  const std::string ok = R"({"ok": true, "id": 7})";
  fuzz::nextResponse.body.assign(ok.begin(), ok.end());
  try {
    fuzz::finish(CrashLog::send());
  } catch (const CrashLogException&) {
    // A blank journal is not sent.
  }
  std::filesystem::remove(CrashLog::filePath());  // the upload's note, so the journal never grows
  return 0;
}
