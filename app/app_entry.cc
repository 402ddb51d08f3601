// The entry the engine looks up in data/app.so.
#include <string>
#include <vector>

namespace orvanta::main {
void main(const std::vector<std::string>& args);
}

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  orvanta::main::main(args);
}
