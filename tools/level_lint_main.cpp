// Checks every level file the build made:
//   orvanta_level_lint <data/builtin>
// prints one line per fault (level, item, what is wrong) and fails when there is any.
#include <cstdio>

#include "tools/level_lint.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvanta_level_lint <built-in asset folder>\n");
    return 2;
  }
  const auto findings = orvanta::level_lint::lintBuiltin(argv[1]);
  for (const auto& f : findings) std::printf("%s\n", orvanta::level_lint::describe(f).c_str());
  if (findings.empty()) std::printf("every level file is sound\n");
  return findings.empty() ? 0 : 1;
}
