// A native crash leaves its record in the crash journal: the signal, where it came from and the
// stack, written by the handler; the process still ends as the crash. Each case crashes a death
// test's child for real (a mapped file cut short gives the bus error an app file replaced while
// the game runs gives).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/crash_guard.h"
#include "tests/support/fixtures.h"

namespace orvanta::engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string today() {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char out[16];
  strftime(out, sizeof out, "%Y-%m-%d", &local);
  return out;
}

// A store to the never-mapped lowest page (not to null itself, which the undefined-behaviour
// sanitizer would stop before the fault).
void nullWrite() {
  volatile int* volatile p = reinterpret_cast<volatile int*>(uintptr_t{0x1000});
  *p = 1;
}

// Reads a page of a mapped file after the file was cut to nothing.
void readCutMapping() {
  const std::string path = std::string(std::getenv("HOME")) + "/mapped.bin";
  FILE* f = std::fopen(path.c_str(), "wb+");
  std::string page(4096, 'x');
  std::fwrite(page.data(), 1, page.size(), f);
  std::fflush(f);
  auto* bytes = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fileno(f), 0));
  if (ftruncate(fileno(f), 0) != 0) std::abort();
  std::printf("%d\n", bytes[100]);
}

void illegalInstruction() { __builtin_trap(); }
void arithmetic() { raise(SIGFPE); }
void aborting() { std::abort(); }

struct Case {
  const char* name;
  int signal;
  void (*crash)();
  bool fault;  // a real fault carries the address; a sent signal its sender
};

const Case kCases[] = {
    {"SIGSEGV", SIGSEGV, nullWrite, true},
    {"SIGBUS", SIGBUS, readCutMapping, true},
    {"SIGILL", SIGILL, illegalInstruction, true},
    {"SIGFPE", SIGFPE, arithmetic, false},
    {"SIGABRT", SIGABRT, aborting, false},
};

// Ends as the crash: killed by the signal. Under AddressSanitizer the sanitizer's own handler for
// the memory and arithmetic signals runs after the record and ends the process with its exit code.
std::function<bool(int)> endsAsCrash(int signal) {
  return [signal](int status) {
    if (WIFSIGNALED(status)) return WTERMSIG(status) == signal;
    const bool asanHandles = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
    return kSanitized && asanHandles && WIFEXITED(status) && WEXITSTATUS(status) != 0;
  };
}

TEST(CrashGuardTest, EveryFaultSignalIsRecordedWithItsStackAndStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes where this test reads
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    orvanta::testing::TempHome home;
    const std::string journal = home.path() + "/crash.log";
    {
      std::ofstream(journal) << "2027-01-01 10:00:00  ══════ ЗАПУСК ══════\n";
    }
    const std::string before = today();
    EXPECT_EXIT(
        {
          setCrashJournalPath(journal);
          installCrashGuard();
          c.crash();
        },
        endsAsCrash(c.signal), std::string("СБОЙ \\[signal\\]: ") + c.name);
    const std::string text = slurp(journal);
    // Appended after what the journal held.
    ASSERT_EQ(text.rfind("2027-01-01 10:00:00  ══════ ЗАПУСК ══════\n", 0), 0u) << text;
    const size_t at = text.find("  СБОЙ [signal]: " + std::string(c.name) + " — ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string stamp = text.substr(at - 19, 10);
    EXPECT_TRUE(stamp == before || stamp == today()) << text;
    EXPECT_EQ(text.find(", адрес 0x", at) != std::string::npos, c.fault) << text;
    EXPECT_EQ(text.find(", послан процессом ", at) != std::string::npos, !c.fault) << text;
    // A stack of several frames, one an indented line each, naming the program's binaries.
    int frames = 0;
    for (size_t p = text.find("\n    ", at); p != std::string::npos; p = text.find("\n    ", p + 1)) ++frames;
    EXPECT_GE(frames, 3) << text;
    EXPECT_NE(text.find("engine_sys_tests"), std::string::npos) << text;
  }
}

// Without a journal the record still goes to stderr; a path set later replaces the earlier one.
TEST(CrashGuardTest, TheLastPathSetIsTheOneWrittenAndNoneMeansStderrOnly) {
  GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes where this test reads
  orvanta::testing::TempHome home;
  const std::string first = home.path() + "/first.log", second = home.path() + "/second.log";
  setCrashJournalPath(first);
  setCrashJournalPath(second);
  EXPECT_EQ(crashJournalPath(), second);
  EXPECT_EXIT(
      {
        installCrashGuard();
        nullWrite();
      },
      endsAsCrash(SIGSEGV), "SIGSEGV");
  EXPECT_FALSE(std::ifstream(first).good());
  EXPECT_NE(slurp(second).find("СБОЙ [signal]: SIGSEGV"), std::string::npos);

  setCrashJournalPath("");
  EXPECT_EQ(crashJournalPath(), "");
  EXPECT_EXIT(
      {
        installCrashGuard();
        aborting();
      },
      endsAsCrash(SIGABRT), "СБОЙ \\[signal\\]: SIGABRT");
}

}  // namespace
}  // namespace orvanta::engine
