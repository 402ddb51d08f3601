// Draws a whole level into one long PNG with the game's painters:
//   orvanta_render_level <level.json> <out.png> [height, default 720]
// The pictures come from the built-in asset folder beside the tools (<build>/data/builtin), or
// from the folder named by ORVANTA_BUILTIN.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "tools/render_level.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: orvanta_render_level <level.json> <out.png> [height]\n");
    return 2;
  }
  int height = 720;
  if (argc == 4) {
    height = std::atoi(argv[3]);
    if (height < 90 || height > 4320) {
      std::fprintf(stderr, "the height must be 90 to 4320 pixels\n");
      return 2;
    }
  }
  namespace fs = std::filesystem;
  std::string builtin;
  if (const char* env = std::getenv("ORVANTA_BUILTIN"); env && *env) builtin = env;
  else builtin = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "data" / "builtin").string();
  orvanta::engine::setDebugPrintSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  const auto result = orvanta::render_level::renderLevel(argv[1], builtin, height);
  if (!result.picture) {
    std::fprintf(stderr, "%s: %s\n", argv[1], result.error.c_str());
    return 1;
  }
  const auto png = orvanta::engine::encodePng(*result.picture);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || std::fwrite(png.data(), 1, png.size(), out) != png.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  std::printf("%s: %d x %d px\n", argv[2], result.picture->width(), result.picture->height());
  return 0;
}
