// Checks every level file the build made:
//   orvanta_level_lint <data/builtin> [<level picture manifest>...]
// prints one line per fault (level, item, what is wrong) and fails when there is any. With the
// manifests of the level picture sets it also reports the pictures they draw that nothing uses.
#include <cstdio>
#include <exception>

#include "tools/content_manifest.h"
#include "tools/level_lint.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orvanta_level_lint <built-in asset folder> [<level picture manifest>...]\n");
    return 2;
  }
  auto findings = orvanta::level_lint::lintBuiltin(argv[1]);
  try {
    for (int i = 2; i < argc; ++i) {
      const auto unused = orvanta::level_lint::unusedPictures(argv[1], orvanta::content_manifest::read(argv[i]));
      findings.insert(findings.end(), unused.begin(), unused.end());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_level_lint: %s\n", e.what());
    return 2;
  }
  for (const auto& f : findings) std::printf("%s\n", orvanta::level_lint::describe(f).c_str());
  if (findings.empty()) std::printf("every level file is sound\n");
  return findings.empty() ? 0 : 1;
}
