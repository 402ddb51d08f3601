// The objects catalogue read from its text, then looked up by a few ids.
#include "app/screens/game_screen/model/objects_catalog.h"
#include "fuzz/support.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Catalog catalog;
  try {
    catalog = objects_catalog::parse(fuzz::text(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  for (const char* id : {"player_primal", "mammoth", "flag_exam", ""}) objects_catalog::find(catalog, std::string(id));
  objects_catalog::find(catalog, std::nullopt);
  return 0;
}
