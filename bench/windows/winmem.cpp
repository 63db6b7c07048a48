// The private bytes of a running Windows program: what GetProcessMemoryInfo tells in
// PROCESS_MEMORY_COUNTERS_EX.PrivateUsage, with PagefileUsage (the commit charge, which Windows
// documents as the same value; Wine 8 fills only this one and leaves PrivateUsage 0) and the
// working set and its peak beside it.
//   myuruka-winmem.exe NAME.exe|PID
// Prints one line per process found, "PID PrivateUsage PagefileUsage WorkingSetSize
// PeakWorkingSetSize NAME" (bytes), and ends with 1 when none was found or could be opened.
#include <windows.h>
// windows.h first: the tool-help and process-status headers rely on its types.
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Found {
  DWORD pid;
  std::wstring name;
};

std::vector<Found> processes(const wchar_t* wanted) {
  std::vector<Found> out;
  wchar_t* end = nullptr;
  const unsigned long pid = std::wcstoul(wanted, &end, 10);
  const bool byPid = end != wanted && *end == L'\0';
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return out;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
    if (byPid ? e.th32ProcessID == pid : _wcsicmp(e.szExeFile, wanted) == 0)
      out.push_back({e.th32ProcessID, e.szExeFile});
  }
  CloseHandle(snap);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: myuruka-winmem NAME.exe|PID\n", stderr);
    return 2;
  }
  int shown = 0;
  for (const Found& p : processes(argv[1])) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, p.pid);
    if (h == nullptr) continue;
    PROCESS_MEMORY_COUNTERS_EX c{};
    c.cb = sizeof c;
    if (GetProcessMemoryInfo(h, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c), sizeof c)) {
      std::printf("%lu %llu %llu %llu %llu %ls\n", static_cast<unsigned long>(p.pid),
                  static_cast<unsigned long long>(c.PrivateUsage),
                  static_cast<unsigned long long>(c.PagefileUsage),
                  static_cast<unsigned long long>(c.WorkingSetSize),
                  static_cast<unsigned long long>(c.PeakWorkingSetSize), p.name.c_str());
      ++shown;
    }
    CloseHandle(h);
  }
  if (shown == 0) std::fprintf(stderr, "no process %ls could be read\n", argv[1]);
  return shown > 0 ? 0 : 1;
}
