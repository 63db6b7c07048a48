// hold-file FILE MILLISECONDS [read]: opens FILE without sharing (or sharing only reading), as
// a scanner or a sync client does, prints "held" once it holds it, and lets go after the time.
// For the tests of saves that meet a held file on Windows.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return 2;
  const DWORD share = argc == 4 && std::wcscmp(argv[3], L"read") == 0 ? FILE_SHARE_READ : 0;
  HANDLE h = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
  CloseHandle(h);
  return 0;
}
