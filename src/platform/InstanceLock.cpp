#include "platform/InstanceLock.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace myu {

std::filesystem::path fallbackLockName(const std::filesystem::path& petFolder) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(petFolder, ec).lexically_normal();
  auto text = folder.u8string();
  while (text.size() > 1 && (text.back() == u8'/' || text.back() == u8'\\')) text.pop_back();
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (char8_t byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  char hex[17] = {};
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("myuruka-") + hex + ".lock";
}

PetFolderLock::PetFolderLock(std::filesystem::path petFolder, std::filesystem::path fallbackFolder)
    : petFolder_(std::move(petFolder)), fallbackFolder_(std::move(fallbackFolder)) {}

bool PetFolderLock::alreadyRunning() {
  if (checked_) return running_;
  checked_ = true;
  Outcome outcome = petFolder_.empty() ? Outcome::Unusable : lockAt(petFolder_ / kFileName);
  if (outcome == Outcome::Unusable && !fallbackFolder_.empty())
    outcome = lockAt(fallbackFolder_ / fallbackLockName(petFolder_));
  running_ = outcome == Outcome::HeldByAnother;
  return running_;
}

#ifdef _WIN32

bool sessionMutexSaysRunning(bool gotHandle, unsigned long lastError) {
  if (gotHandle) return lastError == ERROR_ALREADY_EXISTS;
  return lastError == ERROR_ACCESS_DENIED;
}

PetFolderLock::Outcome PetFolderLock::lockAt(const std::filesystem::path& file) {
  // Opened without sharing: no other copy, in any session or on any machine that reaches the
  // folder, can open it while this one runs.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ? Outcome::HeldByAnother
                                                                           : Outcome::Unusable;
  }
  handle_ = h;
  lockFile_ = file;
  return Outcome::Locked;
}

PetFolderLock::~PetFolderLock() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

#else

PetFolderLock::Outcome PetFolderLock::lockAt(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Outcome::Unusable;
  // A file someone else made there (a folder others may write) is not ours to trust.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    return Outcome::Unusable;
  }
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // A lock of the open file itself (not of the process), as a network file system keeps it too;
  // a process lock where the system has none of that kind.
  int rc = ::fcntl(fd, F_OFD_SETLK, &whole);
  if (rc != 0 && errno == EINVAL) rc = ::fcntl(fd, F_SETLK, &whole);
  if (rc != 0) {
    const int code = errno;
    ::close(fd);
    return code == EAGAIN || code == EACCES ? Outcome::HeldByAnother : Outcome::Unusable;
  }
  fd_ = fd;
  lockFile_ = file;
  return Outcome::Locked;
}

PetFolderLock::~PetFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

#endif

}  // namespace myu
