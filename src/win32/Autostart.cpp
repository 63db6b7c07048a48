#include "win32/Autostart.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/AutostartText.h"

namespace myu::win32 {

namespace {

std::string failure(bool switchingOn, LSTATUS code) {
  return autostartFailure(switchingOn, "レジストリに書き込めないみたいです。（エラー番号：" +
                                           std::to_string(static_cast<long>(code)) + "）");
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

bool RunKeyAutostart::enabled() {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName,
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr,
                   &size) != ERROR_SUCCESS)
    return false;
  return !switchedOff();
}

bool RunKeyAutostart::setEnabled(bool on, std::string& message) {
  if (!on) {
    // Only the Run value: nothing else of the start-up list changes.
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
