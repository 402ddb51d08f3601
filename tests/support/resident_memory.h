// The process's resident memory, for tests that hold memory bounded and benchmarks that report it.
#pragma once

#include <fstream>
#include <string>

namespace orvanta::testing {

// VmRSS in MiB; 0 where /proc is not there to say.
inline double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

}  // namespace orvanta::testing
