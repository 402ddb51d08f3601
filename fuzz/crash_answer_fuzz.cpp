// The crash upload's answer from the server, status 200.
#include <filesystem>
#include <fstream>

#include "app/data/crash_log.h"
#include "fuzz/fake_http.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  static const bool journal = [] {
    std::ofstream(CrashLog::prevFilePath(), std::ios::binary) << "2026-01-01 ошибка: проверка\n";
    return true;
  }();
  (void)journal;
  fuzz::nextResponse = {200, std::vector<uint8_t>(data, data + size)};
  try {
    fuzz::finish(CrashLog::send());
  } catch (const std::exception&) {
    // Refusals and bad answers end as errors the menu shows.
  }
  std::filesystem::remove(CrashLog::filePath());
  return 0;
}
