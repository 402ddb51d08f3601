// The Windows form of the crash record: an unhandled exception filter (and abort's SIGABRT), the
// journal opened by a path prepared as UTF-16 beforehand, the stack walked from the exception's
// own context by the unwind tables, each frame as its module and offset.
#include "engine/crash_guard.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace orvanta::engine {

namespace {

constexpr int kMaxFrames = 40;  // the journal keeps no more stack lines than that
constexpr size_t kPathCapacity = 4096;

wchar_t gPaths[2][kPathCapacity];
std::atomic<int> gPathSlot{-1};
std::mutex gSetMutex;
std::atomic_flag gHandling = ATOMIC_FLAG_INIT;
std::once_flag gInstalled;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;

class Line {
 public:
  void add(const char* s) { add(s, std::strlen(s)); }
  void add(const char* s, size_t n) {
    if (n > sizeof buf_ - len_) n = sizeof buf_ - len_;
    std::memcpy(buf_ + len_, s, n);
    len_ += n;
  }
  void addDecimal(unsigned long long v, int width = 1) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = char('0' + v % 10);
      v /= 10;
    } while (v && n < 24);
    while (n < width && n < 24) digits[n++] = '0';
    while (n) add(&digits[--n], 1);
  }
  void addHex(unsigned long long v) {
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v && n < 16);
    add("0x");
    while (n) add(&digits[--n], 1);
  }
  const char* data() const { return buf_; }
  size_t size() const { return len_; }

 private:
  char buf_[1024];
  size_t len_ = 0;
};

void addStamp(Line& line) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  line.addDecimal(t.wYear, 4);
  line.add("-");
  line.addDecimal(t.wMonth, 2);
  line.add("-");
  line.addDecimal(t.wDay, 2);
  line.add(" ");
  line.addDecimal(t.wHour, 2);
  line.add(":");
  line.addDecimal(t.wMinute, 2);
  line.add(":");
  line.addDecimal(t.wSecond, 2);
}

const char* exceptionName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "EXCEPTION_ACCESS_VIOLATION — обращение к недоступной памяти";
    case EXCEPTION_IN_PAGE_ERROR: return "EXCEPTION_IN_PAGE_ERROR — отображённый файл недоступен";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "EXCEPTION_INT_DIVIDE_BY_ZERO — деление на ноль";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "EXCEPTION_ILLEGAL_INSTRUCTION — недопустимая инструкция";
    case EXCEPTION_STACK_OVERFLOW: return "EXCEPTION_STACK_OVERFLOW — переполнение стека";
    case EXCEPTION_BREAKPOINT: return "EXCEPTION_BREAKPOINT — точка останова";
    default: return "исключение";
  }
}

void writeAll(HANDLE file, const char* data, size_t size) {
  while (file && file != INVALID_HANDLE_VALUE && size > 0) {
    DWORD written = 0;
    if (!WriteFile(file, data, DWORD(size), &written, nullptr) || written == 0) return;
    data += written;
    size -= written;
  }
}

// "    module.dll+0x1234 [0xaddress]": the frame's module by its loaded base.
void addFrame(Line& line, DWORD64 pc) {
  line.add("    ");
  HMODULE module = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(pc), &module) &&
      module) {
    wchar_t wide[MAX_PATH];
    DWORD n = GetModuleFileNameW(module, wide, MAX_PATH);
    const wchar_t* base = wide;
    for (DWORD i = 0; i < n; ++i)
      if (wide[i] == L'\\' || wide[i] == L'/') base = wide + i + 1;
    char name[MAX_PATH * 3];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, base, int(wide + n - base), name, sizeof name, nullptr, nullptr);
    if (bytes > 0) line.add(name, size_t(bytes));
    line.add("+");
    line.addHex(pc - reinterpret_cast<DWORD64>(module));
    line.add(" ");
  }
  line.add("[");
  line.addHex(pc);
  line.add("]\n");
}

void writeRecord(const Line& head, CONTEXT* context) {
  const int slot = gPathSlot.load();
  HANDLE journal = slot < 0 ? INVALID_HANDLE_VALUE
                            : CreateFileW(gPaths[slot], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE out : {journal, err}) writeAll(out, head.data(), head.size());
#if defined(__x86_64__) || defined(_M_X64)
  if (context) {
    CONTEXT walk = *context;
    for (int i = 0; i < kMaxFrames && walk.Rip; ++i) {
      Line frame;
      addFrame(frame, walk.Rip);
      for (HANDLE out : {journal, err}) writeAll(out, frame.data(), frame.size());
      DWORD64 imageBase = 0;
      PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(walk.Rip, &imageBase, nullptr);
      if (!function) {
        // A leaf function: the return address is on top of the stack.
        walk.Rip = *reinterpret_cast<DWORD64*>(walk.Rsp);
        walk.Rsp += 8;
        continue;
      }
      PVOID handlerData = nullptr;
      DWORD64 establisher = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, walk.Rip, function, &walk, &handlerData, &establisher, nullptr);
    }
  }
#else
  (void)context;
#endif
  if (journal != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(journal);
    CloseHandle(journal);
  }
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* pointers) {
  if (!gHandling.test_and_set()) {
    const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
    Line head;
    addStamp(head);
    head.add("  СБОЙ [exception]: ");
    const DWORD code = record ? record->ExceptionCode : 0;
    head.add(exceptionName(code));
    head.add(" (");
    head.addHex(code);
    head.add(")");
    if (record) {
      head.add(", адрес ");
      head.addHex(reinterpret_cast<uintptr_t>(record->ExceptionAddress));
      if ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_IN_PAGE_ERROR) && record->NumberParameters >= 2) {
        head.add(record->ExceptionInformation[0] == 8 ? ", исполнение " : record->ExceptionInformation[0] ? ", запись " : ", чтение ");
        head.addHex(record->ExceptionInformation[1]);
      }
    }
    head.add(", поток ");
    head.addDecimal(GetCurrentThreadId());
    head.add("\n");
    writeRecord(head, pointers ? pointers->ContextRecord : nullptr);
  }
  // The system's own handling goes on: the process ends with the exception's code.
  return gPreviousFilter ? gPreviousFilter(pointers) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int sig) {
  if (!gHandling.test_and_set()) {
    Line head;
    addStamp(head);
    head.add("  СБОЙ [signal]: SIGABRT — аварийное завершение, поток ");
    head.addDecimal(GetCurrentThreadId());
    head.add("\n");
    CONTEXT context{};
    RtlCaptureContext(&context);
    writeRecord(head, &context);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void installCrashGuard() {
  std::call_once(gInstalled, [] {
    gPreviousFilter = SetUnhandledExceptionFilter(onUnhandledException);
    std::signal(SIGABRT, onAbort);
  });
}

void setCrashJournalPath(const std::string& path) {
  std::lock_guard lock(gSetMutex);
  if (path.empty()) {
    gPathSlot = -1;
    return;
  }
  const int next = gPathSlot.load() == 0 ? 1 : 0;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), gPaths[next],
                                    int(kPathCapacity - 1));
  if (n <= 0) {
    gPathSlot = -1;
    return;
  }
  gPaths[next][n] = L'\0';
  gPathSlot = next;
}

std::string crashJournalPath() {
  std::lock_guard lock(gSetMutex);
  const int slot = gPathSlot.load();
  if (slot < 0) return {};
  const wchar_t* wide = gPaths[slot];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(size_t(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace orvanta::engine
