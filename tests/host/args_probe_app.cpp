// Stands in for the compiled app in the host test: writes the arguments its entry receives, one a
// line, to "args.txt" beside this library; with ORVANTA_PROBE_HOLD_MS set, it then keeps the entry
// that long, as a slow app start would.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(int argc, const char* const* argv) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&orvanta_app_main), &info) || !info.dli_fname) return;
  std::string path(info.dli_fname);
  path = path.substr(0, path.rfind('/') + 1) + "args.txt";
  std::ofstream out(path + ".tmp", std::ios::binary);
  out << argc << "\n";
  for (int i = 0; i < argc; ++i) out << "[" << argv[i] << "]\n";
  out.close();
  std::rename((path + ".tmp").c_str(), path.c_str());
  if (const char* hold = std::getenv("ORVANTA_PROBE_HOLD_MS"))
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(hold)));
}
