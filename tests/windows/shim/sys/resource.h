// Windows has no file size limit: the tests that need one are filtered out of the Windows run.
#pragma once
#define RLIMIT_FSIZE 1
struct rlimit {
  unsigned long long rlim_cur, rlim_max;
};
inline int getrlimit(int, rlimit*) { return -1; }
inline int setrlimit(int, const rlimit*) { return -1; }
#ifndef SIGXFSZ
#define SIGXFSZ 25
#endif
