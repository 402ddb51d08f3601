// orvanta_pak <folder> <out.pak>: packs every file under the folder into an asset pack.
#include <cstdio>
#include <exception>

#include "tools/pak_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <out.pak>\n", argv[0]);
    return 2;
  }
  try {
    orvanta::pak_tool::writePak(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_pak: %s\n", e.what());
    return 1;
  }
  return 0;
}
