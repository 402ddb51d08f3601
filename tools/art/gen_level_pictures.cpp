// <program> <font folder> <built-in folder>: draws every picture of the themes linked into the
// program into <built-in folder>/assets/images/. Every picture is vector-drawn and deterministic
// (seeded random numbers only).
#include <string>

#include "tools/art/kit/theme.h"
#include "tools/draw_kit.h"

int main(int argc, char** argv) {
  using namespace orvanta::art;
  return orvanta::content_gen::generatorMain(argc, argv, argv[0], [](const std::string& builtin) {
    const Sink sink(builtin + "/assets/images/");
    for (const Theme* t : allThemes()) t->draw(sink);
  });
}
