// Checks every level file the build made:
//   orvanta_level_lint <data/builtin>
// or the readings of the level text sources (homographs without a stress mark, what the speech
// normaliser cannot say right):
//   orvanta_level_lint --readings <content folder>
// prints one line per fault (level, item, what is wrong) and fails when there is any.
#include <cstdio>
#include <string>

#include "tools/level_lint.h"

int main(int argc, char** argv) {
  const bool readings = argc == 3 && std::string(argv[1]) == "--readings";
  if (argc != 2 && !readings) {
    std::fprintf(stderr, "usage: orvanta_level_lint <built-in asset folder>\n"
                         "       orvanta_level_lint --readings <content folder>\n");
    return 2;
  }
  const std::string content = readings ? argv[2] : "";
  const auto findings = readings ? orvanta::level_lint::lintReadings(content + "/levels",
                                                                     content + "/voices/pronunciations.txt",
                                                                     content + "/voices/homographs.txt")
                                 : orvanta::level_lint::lintBuiltin(argv[1]);
  for (const auto& f : findings) std::printf("%s\n", orvanta::level_lint::describe(f).c_str());
  if (findings.empty()) std::printf(readings ? "every reading is sound\n" : "every level file is sound\n");
  return findings.empty() ? 0 : 1;
}
