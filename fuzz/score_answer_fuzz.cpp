// The score table's answer from the server, status 200, to a score being saved.
#include "app/data/score_service.h"
#include "fuzz/fake_http.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  fuzz::nextResponse = {200, std::vector<uint8_t>(data, data + size)};
  try {
    fuzz::finish(ScoreService::save("Игрок", 120));
  } catch (const std::exception&) {
    // Refusals and bad answers end as errors the score table shows.
  }
  return 0;
}
