// Stands in for the compiled app in the play test: writes the arguments its entry receives, one a
// line as UTF-8, to "args.txt" beside the program folder's data, then ends the program.
#include <windows.h>

#include <cstdio>
#include <string>

extern "C" __declspec(dllexport) void orvanta_app_main(int argc, const char* const* argv) {
  wchar_t self[MAX_PATH];
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&orvanta_app_main), &module);
  GetModuleFileNameW(module, self, MAX_PATH);
  std::wstring path(self);
  path = path.substr(0, path.find_last_of(L'\\')) + L"\\args.txt";
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return;
  std::fprintf(f, "%d\n", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(f, "[%s]\n", argv[i]);
  std::fclose(f);
  PostQuitMessage(0);
}
