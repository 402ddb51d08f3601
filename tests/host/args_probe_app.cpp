// Stands in for the compiled app in the host test: writes the arguments its entry receives, one a
// line, to "args.txt" beside this library.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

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
}
