// Checks every level file the build made:
//   orvanta_level_lint <data/builtin> [<level picture manifest>...]
// With the manifests of the level picture sets it also reports the pictures they draw that nothing
// uses. Or the readings of the level text sources (homographs without a stress mark, what the speech
// normaliser cannot say right):
//   orvanta_level_lint --readings <content folder>
// prints one line per fault (level, item, what is wrong) and fails when there is any.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/content_manifest.h"
#include "tools/level_lint.h"

int main(int argc, char** argv) {
  const bool readings = argc == 3 && std::string(argv[1]) == "--readings";
  if (argc < 2 || (!readings && std::string(argv[1]) == "--readings")) {
    std::fprintf(stderr, "usage: orvanta_level_lint <built-in asset folder> [<level picture manifest>...]\n"
                         "       orvanta_level_lint --readings <content folder>\n");
    return 2;
  }
  std::vector<orvanta::level_lint::Finding> findings;
  try {
    if (readings) {
      const std::string content = argv[2];
      findings = orvanta::level_lint::lintReadings(content + "/levels", content + "/voices/pronunciations.txt",
                                                   content + "/voices/homographs.txt");
    } else {
      findings = orvanta::level_lint::lintBuiltin(argv[1]);
      for (int i = 2; i < argc; ++i) {
        const auto unused = orvanta::level_lint::unusedPictures(argv[1], orvanta::content_manifest::read(argv[i]));
        findings.insert(findings.end(), unused.begin(), unused.end());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_level_lint: %s\n", e.what());
    return 2;
  }
  for (const auto& f : findings) std::printf("%s\n", orvanta::level_lint::describe(f).c_str());
  if (findings.empty()) std::printf(readings ? "every reading is sound\n" : "every level file is sound\n");
  return findings.empty() ? 0 : 1;
}
