#include "platform/DurableFile.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "platform/VbError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace myu {

namespace {

thread_local int retryTimeMs = FileRetryTime::kNormalMs;
TemporarySuffixSource suffixSource = nullptr;

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kRandomLetters = 12;
constexpr std::size_t kMaxSuffix = 32;

std::string nameText(const std::filesystem::path& p) {
  auto s = p.filename().u8string();
  return std::string(s.begin(), s.end());
}

std::string randomSuffix() {
  if (suffixSource != nullptr) return suffixSource();
  static constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < kRandomLetters; ++i) out += kLetters[pick(device)];
  return out;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  tmp += std::string(kTemporaryMark) + "-" + randomSuffix();
  return tmp;
}

}  // namespace

FileRetryTime::FileRetryTime(int milliseconds) : previous_(retryTimeMs) {
  retryTimeMs = std::min(retryTimeMs, milliseconds);
}

FileRetryTime::~FileRetryTime() {
  retryTimeMs = previous_;
}

int FileRetryTime::current() {
  return retryTimeMs;
}

void setTemporarySuffixSource(TemporarySuffixSource source) {
  suffixSource = source;
}

bool isTemporaryNameOf(const std::filesystem::path& file, const std::filesystem::path& name) {
  const std::u8string own = file.filename().u8string() + u8".tmp";
  const std::u8string n = name.filename().u8string();
  if (n.size() < own.size() || n.compare(0, own.size(), own) != 0) return false;
  if (n.size() == own.size()) return true;  // the fixed name older versions used
  if (n[own.size()] != u8'-') return false;
  const std::size_t letters = n.size() - own.size() - 1;
  if (letters == 0 || letters > kMaxSuffix) return false;
  return std::all_of(n.begin() + static_cast<std::ptrdiff_t>(own.size() + 1), n.end(),
                     [](char8_t c) {
                       return (c >= u8'a' && c <= u8'z') || (c >= u8'A' && c <= u8'Z') ||
                              (c >= u8'0' && c <= u8'9');
                     });
}

std::string unreadableFileText(const std::filesystem::path& file) {
  return "『" + nameText(file) +
         "』が読めないみたいです（ほかのプログラムが使っているか、読ませてもらえないファイル"
         "なのかも）。ファイルはそのままにしておきます。";
}

std::string oversizedFileText(const std::filesystem::path& file) {
  return "ファイル『" + nameText(file) +
         "』が大きすぎて読み込めません。ファイルはそのままにしておきます。";
}

int fileErrorNumber(const std::error_code& error) {
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system)
    return err::kPermissionDenied;
  if (error == std::errc::no_space_on_device) return err::kDiskFull;
  // The system's own codes (GetLastError on Windows) say more than their portable names.
  if (error.category() == std::system_category()) return fileErrorNumber(error.value());
  return err::kPathFileAccess;
}

#ifdef _WIN32

int fileErrorNumber(int systemCode) {
  switch (systemCode) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return err::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return err::kDiskFull;
    default:
      return err::kPathFileAccess;
  }
}

namespace {
// The error of the last failed write to `file`. Windows refuses a folder where the file goes
// as it refuses a write; that is a path not to use, as on other systems.
int writeErrorNumber(const std::filesystem::path& file) {
  const auto code = static_cast<int>(GetLastError());
  std::error_code ec;
  if (code == ERROR_ACCESS_DENIED && std::filesystem::is_directory(file, ec))
    return err::kPathFileAccess;
  return fileErrorNumber(code);
}

// Whether a failure is another program holding the file for a moment.
bool heldByAnother(DWORD code, const std::filesystem::path& file) {
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return true;
  if (code != ERROR_ACCESS_DENIED) return false;
  // A folder in the file's place, or a read-only file, refuses for good.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return false;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// Runs attempt until it succeeds, or fails otherwise than by another program holding `file`,
// or the retry time is over. The last error stays for GetLastError.
template <typename F>
bool retrying(const std::filesystem::path& file, F attempt) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (attempt()) return true;
    const DWORD code = GetLastError();
    if (!heldByAnother(code, file) ||
        GetTickCount64() - start >= static_cast<ULONGLONG>(FileRetryTime::current())) {
      SetLastError(code);
      return false;
    }
    Sleep(50);
    SetLastError(code);
  }
}

// Writes the bytes to the open file, flushes and closes it. On failure a new file is removed.
void writeAll(HANDLE h, std::string_view bytes, const std::filesystem::path& file, bool isNew) {
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD wrote = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    ok = WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) != 0;
    done += wrote;
  }
  ok = ok && FlushFileBuffers(h) != 0;
  CloseHandle(h);
  if (!ok) {
    std::error_code ignored;
    if (isNew) std::filesystem::remove(file, ignored);
    throw VbError(err::kDiskFull);
  }
}

}  // namespace

void writeFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  HANDLE h = INVALID_HANDLE_VALUE;
  if (!retrying(file, [&] {
        h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      }))
    throw VbError(writeErrorNumber(file));
  writeAll(h, bytes, file, false);
}

std::filesystem::path writeBeside(const std::filesystem::path& file, std::string_view bytes) {
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path tmp = temporaryNameFor(file);
    // CREATE_NEW: never an existing file, nor a link someone put there. A name no one knows
    // is held by no other program, so a refusal here is the folder's.
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if ((code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) && attempt < 8) continue;
      SetLastError(code);
      throw VbError(writeErrorNumber(tmp));
    }
    writeAll(h, bytes, tmp, true);
    return tmp;
  }
}

void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!retrying(to, [&] {
        return MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      }))
    throw VbError(writeErrorNumber(to));
}

std::optional<std::string> readFileWhole(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes) {
  // A folder in the file's place is no file to read, on both systems (75), and not a file
  // another program holds for a moment: it is not tried again.
  if (const DWORD attributes = GetFileAttributesW(file.c_str());
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw VbError(err::kPathFileAccess, unreadableFileText(file));
  HANDLE h = INVALID_HANDLE_VALUE;
  if (!retrying(file, [&] {
        h = CreateFileW(file.c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      })) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
    throw VbError(fileErrorNumber(static_cast<int>(code)), unreadableFileText(file));
  }
  std::string bytes;
  LARGE_INTEGER size{};
  bool ok = GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) != 0;
  bool tooLarge = ok && static_cast<std::uintmax_t>(size.QuadPart) > maxBytes;
  char chunk[1 << 16];
  while (ok && !tooLarge) {
    DWORD got = 0;
    ok = ReadFile(h, chunk, sizeof chunk, &got, nullptr) != 0;
    if (!ok || got == 0) break;
    bytes.append(chunk, got);
    tooLarge = bytes.size() > maxBytes;
  }
  CloseHandle(h);
  if (tooLarge) throw VbError(err::kOutOfMemory, oversizedFileText(file));
  if (!ok) throw VbError(err::kDeviceIo, unreadableFileText(file));
  return bytes;
}

#else

int fileErrorNumber(int systemCode) {
  switch (systemCode) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return err::kDiskFull;
    default:
      return err::kPathFileAccess;
  }
}

namespace {
void syncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that cannot be opened for reading is not flushed
  ::fsync(fd);
  ::close(fd);
}

// Writes the bytes to the open file, flushes and closes it. Raises a VbError on failure.
void writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw VbError(err::kDiskFull);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL) {
    ::close(fd);
    throw VbError(err::kDiskFull);
  }
  if (::close(fd) != 0) throw VbError(err::kDiskFull);
}
}  // namespace

void writeFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw VbError(fileErrorNumber(errno));
  writeAll(fd, bytes);
}

std::filesystem::path writeBeside(const std::filesystem::path& file, std::string_view bytes) {
  // The new file gets the permissions of the one it replaces (an owner's chmod 600 stays);
  // a file made anew is the owner's alone.
  mode_t mode = S_IRUSR | S_IWUSR;
  struct stat old {};
  if (::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    mode = old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path tmp = temporaryNameFor(file);
    // O_EXCL | O_NOFOLLOW: never an existing file, nor through a link someone put there.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
      const int code = errno;
      if (code == EEXIST && attempt < 8) continue;
      throw VbError(fileErrorNumber(code));
    }
    try {
      // The umask would narrow a kept mode: set it whole.
      if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        throw VbError(fileErrorNumber(errno));
      }
      writeAll(fd, bytes);
    } catch (...) {
      ::unlink(tmp.c_str());
      throw;
    }
    return tmp;
  }
}

std::optional<std::string> readFileWhole(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes) {
  // O_NONBLOCK: a pipe or a device in the file's place does not hold the program up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT) return std::nullopt;
    throw VbError(fileErrorNumber(code), unreadableFileText(file));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw VbError(err::kPathFileAccess, unreadableFileText(file));
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    throw VbError(err::kOutOfMemory, oversizedFileText(file));
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw VbError(err::kDeviceIo, unreadableFileText(file));
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    // A file that grows while it is read is measured as it comes.
    if (bytes.size() > maxBytes) {
      ::close(fd);
      throw VbError(err::kOutOfMemory, oversizedFileText(file));
    }
  }
  ::close(fd);
  return bytes;
}

void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw VbError(fileErrorNumber(ec));
  syncFolder(to.parent_path());
}

#endif

}  // namespace myu
