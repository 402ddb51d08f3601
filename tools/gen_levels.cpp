// Generates one level file from its sources:
//   orvanta_gen_levels <content/levels/NAME> <out NAME.json>
// and, for the scroll readings, the words of one scroll:
//   orvanta_gen_levels --scroll-text <content/levels/NAME> <k> <out.txt>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/level_join.h"
#include "tools/level_text.h"

namespace fs = std::filesystem;
using namespace orvanta::level_text;

namespace {

// Through a temporary file, so a failed run never leaves half a level behind.
bool writeFile(const fs::path& path, const std::string& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 5 && std::string(argv[1]) == "--scroll-text") {
      const LevelText text = parseFile(fs::path(argv[2]) / "text.txt");
      const unsigned long k = std::stoul(argv[3]);
      if (k < 1 || k > text.scrolls.size()) {
        std::cerr << argv[2] << ": no scroll " << argv[3] << "\n";
        return 1;
      }
      const Scroll& s = text.scrolls[k - 1];
      if (!writeFile(argv[4], s.title + ".\n\n" + s.text + "\n")) {
        std::cerr << argv[4] << ": cannot write\n";
        return 1;
      }
      return 0;
    }
    if (argc != 3) {
      std::cerr << "usage: orvanta_gen_levels <level source folder> <out.json>\n"
                   "       orvanta_gen_levels --scroll-text <level source folder> <k> <out.txt>\n";
      return 2;
    }
    const std::string bytes = generateLevelFile(argv[1]);
    if (!writeFile(argv[2], bytes)) {
      std::cerr << argv[2] << ": cannot write\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
