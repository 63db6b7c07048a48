#include "win32/Autostart.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AutostartText.h"

namespace myu::win32 {

namespace {

std::string failure(bool switchingOn, LSTATUS code) {
  return autostartFailure(switchingOn, "レジストリに書き込めないみたいです。（エラー番号：" +
                                           std::to_string(static_cast<long>(code)) + "）");
}

// A path as Windows resolves it: full, . and .. gone, / as \, the long names of its short
// ones where the file is there.
std::wstring resolved(const std::wstring& path) {
  std::wstring out = path;
  for (wchar_t& ch : out)
    if (ch == L'/') ch = L'\\';
  if (const DWORD n = GetFullPathNameW(out.c_str(), 0, nullptr, nullptr); n > 0) {
    std::wstring full(n, L'\0');
    const DWORD got = GetFullPathNameW(out.c_str(), n, full.data(), nullptr);
    if (got > 0 && got < n) {
      full.resize(got);
      out = full;
    }
  }
  if (const DWORD n = GetLongPathNameW(out.c_str(), nullptr, 0); n > 0) {
    std::wstring longer(n, L'\0');
    const DWORD got = GetLongPathNameW(out.c_str(), longer.data(), n);
    if (got > 0 && got < n) {
      longer.resize(got);
      out = longer;
    }
  }
  return out;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
  if (a.empty() || b.empty()) return false;
  const std::wstring x = resolved(a), y = resolved(b);
  // As the file system compares names: ordinal, letter case aside.
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                              static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

RunKeyAutostart::RunKeyAutostart(std::wstring program, std::wstring runKey,
                                 std::wstring approvedKey)
    : program_(std::move(program)),
      runKey_(std::move(runKey)),
      approvedKey_(std::move(approvedKey)) {}

std::wstring RunKeyAutostart::runValue(const std::wstring& program) {
  return L"\"" + program + L"\"";
}

bool RunKeyAutostart::startsProgram(const std::wstring& command, const std::wstring& program) {
  const size_t start = command.find_first_not_of(L" \t");
  if (start == std::wstring::npos) return false;
  if (command[start] == L'"') {
    const size_t end = command.find(L'"', start + 1);
    if (end == std::wstring::npos) return false;
    return samePath(command.substr(start + 1, end - start - 1), program);
  }
  const size_t end = command.find_first_of(L" \t", start);
  if (samePath(command.substr(start, end == std::wstring::npos ? end : end - start), program))
    return true;
  // A path with blanks written without quotes, and nothing after it.
  const size_t last = command.find_last_not_of(L" \t");
  return samePath(command.substr(start, last - start + 1), program);
}

bool RunKeyAutostart::approvedSaysOff(const unsigned char* bytes, unsigned long size) {
  // Bit 0 of the first byte set: switched off (03, 07, 01); 02 and 06: on.
  return bytes != nullptr && size >= 1 && (bytes[0] & 1U) != 0;
}

bool RunKeyAutostart::switchedOff() const {
  std::vector<unsigned char> approved(64);
  DWORD size = static_cast<DWORD>(approved.size());
  return RegGetValueW(HKEY_CURRENT_USER, approvedKey_.c_str(), kValueName, RRF_RT_REG_BINARY,
                      nullptr, approved.data(), &size) == ERROR_SUCCESS &&
         approvedSaysOff(approved.data(), size);
}

std::optional<std::wstring> RunKeyAutostart::command() const {
  // Read with its variables expanded: RRF_RT_REG_SZ takes a REG_EXPAND_SZ written by hand too
  // and expands it.
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName, RRF_RT_REG_SZ, nullptr, nullptr,
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName, RRF_RT_REG_SZ, nullptr,
                   value.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

bool RunKeyAutostart::enabled() {
  const std::optional<std::wstring> value = command();
  return value && startsProgram(*value, program_) && !switchedOff();
}

bool RunKeyAutostart::setEnabled(bool on, std::string& message) {
  if (!on) {
    // Only this program's Run value: nothing else of the start-up list changes, and another
    // copy's entry stays.
    const std::optional<std::wstring> value = command();
    if (!value || !startsProgram(*value, program_)) return true;
    const LSTATUS rc = RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName);
    if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) return true;
    message = failure(false, rc);
    return false;
  }
  const std::wstring value = runValue(program_);
  const LSTATUS rc =
      RegSetKeyValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  if (rc != ERROR_SUCCESS) {
    message = failure(true, rc);
    return false;
  }
  // Switched off in the Task Manager before: the owner's tick switches it on again.
  if (switchedOff()) RegDeleteKeyValueW(HKEY_CURRENT_USER, approvedKey_.c_str(), kValueName);
  return true;
}

std::wstring thisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace myu::win32
