#include "engine/crash_guard.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>

namespace orvanta::engine {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 40;  // the journal keeps no more stack lines than that
constexpr size_t kPathCapacity = 4096;

// Two slots, so a path being replaced is never read half-written by a crashing thread.
char gPaths[2][kPathCapacity];
std::atomic<int> gPathSlot{-1};
std::atomic<long> gUtcOffsetSeconds{0};
std::mutex gSetMutex;

struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];
std::atomic_flag gHandling = ATOMIC_FLAG_INIT;
std::once_flag gInstalled;
// Room for the handler when the crash is a stack overflow.
alignas(16) char gAltStack[64 * 1024];

// A line built in place, without allocation.
class Line {
 public:
  void add(const char* s) { add(s, std::strlen(s)); }
  void add(const char* s, size_t n) {
    if (n > sizeof buf_ - len_) n = sizeof buf_ - len_;
    std::memcpy(buf_ + len_, s, n);
    len_ += n;
  }
  void addDecimal(unsigned long v, int width = 1) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = char('0' + v % 10);
      v /= 10;
    } while (v && n < 24);
    while (n < width && n < 24) digits[n++] = '0';
    while (n) add(&digits[--n], 1);
  }
  void addHex(uintptr_t v) {
    char digits[2 + 2 * sizeof v];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v);
    add("0x");
    while (n) add(&digits[--n], 1);
  }
  const char* data() const { return buf_; }
  size_t size() const { return len_; }

 private:
  char buf_[1024];
  size_t len_ = 0;
};

void writeAll(int fd, const char* data, size_t size) {
  while (fd >= 0 && size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

// "YYYY-MM-DD HH:MM:SS" of local time, from the offset taken when the path was set.
void addStamp(Line& line) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  long long t = now.tv_sec + gUtcOffsetSeconds.load();
  long long days = t / 86400, secs = t % 86400;
  if (secs < 0) secs += 86400, --days;
  // Civil date from days since 1970-01-01.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2);
  line.addDecimal(static_cast<unsigned long>(year), 4);
  line.add("-");
  line.addDecimal(static_cast<unsigned long>(month), 2);
  line.add("-");
  line.addDecimal(static_cast<unsigned long>(day), 2);
  line.add(" ");
  line.addDecimal(static_cast<unsigned long>(secs / 3600), 2);
  line.add(":");
  line.addDecimal(static_cast<unsigned long>(secs / 60 % 60), 2);
  line.add(":");
  line.addDecimal(static_cast<unsigned long>(secs % 60), 2);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV — обращение к недоступной памяти";
    case SIGBUS: return "SIGBUS — ошибка шины (отображённый файл изменён или обрезан)";
    case SIGFPE: return "SIGFPE — арифметическая ошибка";
    case SIGILL: return "SIGILL — недопустимая инструкция";
    case SIGABRT: return "SIGABRT — аварийное завершение";
    default: return "сигнал";
  }
}

int slotOf(int sig) {
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (kSignals[i] == sig) return int(i);
  return -1;
}

void onCrash(int sig, siginfo_t* info, void* context) {
  if (gHandling.test_and_set()) {
    // Another thread is writing its record and will end the process.
    for (;;) pause();
  }
  const int savedErrno = errno;
  Line head;
  addStamp(head);
  head.add("  СБОЙ [signal]: ");
  head.add(signalName(sig));
  head.add(" (");
  head.addDecimal(unsigned(sig));
  head.add(")");
  if (info && info->si_code <= 0) {
    head.add(", послан процессом ");
    head.addDecimal(unsigned(info->si_pid));
  } else if (info && sig != SIGABRT) {
    head.add(", адрес ");
    head.addHex(reinterpret_cast<uintptr_t>(info->si_addr));
  }
  head.add(", поток ");
  head.addDecimal(unsigned(syscall(SYS_gettid)));
  head.add("\n");

  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const int slot = gPathSlot.load();
  const int journal = slot < 0 ? -1 : open(gPaths[slot], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  for (int fd : {journal, int(STDERR_FILENO)}) {
    if (fd < 0) continue;
    writeAll(fd, head.data(), head.size());
    for (int i = 0; i < count; ++i) {
      writeAll(fd, "    ", 4);
      backtrace_symbols_fd(&frames[i], 1, fd);
    }
  }
  if (journal >= 0) {
    fsync(journal);
    close(journal);
  }
  errno = savedErrno;

  // The handler there before (a sanitizer's report) goes on with the crash; else the default
  // action ends the process with this signal.
  const int i = slotOf(sig);
  if (i >= 0 && gPrevious[i].sa_handler != SIG_DFL && gPrevious[i].sa_handler != SIG_IGN) {
    sigaction(sig, &gPrevious[i], nullptr);
    if (gPrevious[i].sa_flags & SA_SIGINFO)
      gPrevious[i].sa_sigaction(sig, info, context);
    else
      gPrevious[i].sa_handler(sig);
    return;
  }
  signal(sig, SIG_DFL);
  // Blocked while this handler runs: delivered, with the default action, as it returns (a fault
  // returns to its instruction and meets the default action then).
  raise(sig);
}

}  // namespace

void installCrashGuard() {
  std::call_once(gInstalled, [] {
    // backtrace loads its unwinder on first use; done now, never in the handler.
    void* warm[2];
    backtrace(warm, 2);
    {
      std::lock_guard lock(gSetMutex);
      struct tm local {};
      const time_t now = time(nullptr);
      localtime_r(&now, &local);
      gUtcOffsetSeconds = local.tm_gmtoff;
    }
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
      stack_t ours{};
      ours.ss_sp = gAltStack;
      ours.ss_size = sizeof gAltStack;
      sigaltstack(&ours, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
      sigaction(kSignals[i], &action, &gPrevious[i]);
  });
}

void setCrashJournalPath(const std::string& path) {
  std::lock_guard lock(gSetMutex);
  struct tm local {};
  const time_t now = time(nullptr);
  localtime_r(&now, &local);
  gUtcOffsetSeconds = local.tm_gmtoff;
  if (path.empty() || path.size() >= kPathCapacity) {
    gPathSlot = -1;
    return;
  }
  const int next = gPathSlot.load() == 0 ? 1 : 0;
  std::memcpy(gPaths[next], path.c_str(), path.size() + 1);
  gPathSlot = next;
}

std::string crashJournalPath() {
  std::lock_guard lock(gSetMutex);
  const int slot = gPathSlot.load();
  return slot < 0 ? std::string() : std::string(gPaths[slot]);
}

}  // namespace orvanta::engine
