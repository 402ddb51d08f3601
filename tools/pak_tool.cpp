// orvanta_pak <folder> <out.pak> [<list>...]: packs into an asset pack the files the lists name
// (manifests of the content steps: one path below the folder a line), or with no list every file
// under the folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "tools/pak_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <folder> <out.pak> [<list>...]\n", argv[0]);
    return 2;
  }
  try {
    if (argc == 3) {
      orvanta::pak_tool::writePak(argv[1], argv[2]);
    } else {
      const std::vector<std::filesystem::path> lists(argv + 3, argv + argc);
      orvanta::pak_tool::writePakOf(orvanta::pak_tool::listedFiles(argv[1], lists), argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_pak: %s\n", e.what());
    return 1;
  }
  return 0;
}
