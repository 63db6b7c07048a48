// One copy of the program per pet folder. Two copies of one pet would each save over the
// other's progress, so a second copy is told and stops.
#pragma once

#include <filesystem>

#include "platform/Platform.h"

namespace myu {

// An exclusive lock on the file myuruka.lock in the pet folder, held for the life of this
// object. The pet folder is the owner's, so no other user can make the file first and keep the
// pet from ever starting (as one could with a lock of a known name in a shared temporary
// folder); and the lock holds for every copy that uses the folder, from another session or,
// on a network share, another machine. A lock left by a copy that crashed is gone with its
// process. When the pet folder refuses the file (a read-only folder) or the file there is not
// the owner's, the lock is taken in fallbackFolder (on Linux $XDG_RUNTIME_DIR, the owner's
// alone) under a name made from the pet folder's path; without either, no copy is known to run.
class PetFolderLock final : public InstanceLock {
 public:
  static constexpr const char* kFileName = "myuruka.lock";
  explicit PetFolderLock(std::filesystem::path petFolder,
                         std::filesystem::path fallbackFolder = {});
  ~PetFolderLock() override;
  PetFolderLock(const PetFolderLock&) = delete;
  PetFolderLock& operator=(const PetFolderLock&) = delete;
  bool alreadyRunning() override;
  // The file that holds the lock (empty before alreadyRunning, or when none could be made).
  const std::filesystem::path& lockFile() const { return lockFile_; }

 private:
  enum class Outcome { Locked, HeldByAnother, Unusable };
  Outcome lockAt(const std::filesystem::path& file);

  std::filesystem::path petFolder_, fallbackFolder_, lockFile_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool checked_ = false, running_ = false;
};

// The name of the fallback lock file of a pet folder: myuruka-<16 hex digits of its path>.lock.
std::filesystem::path fallbackLockName(const std::filesystem::path& petFolder);

#ifdef _WIN32
// Whether the answer of CreateMutexW for the session's named mutex means that another copy
// runs: the mutex was there already, or it is there but this process may not open it (the
// other copy runs elevated).
bool sessionMutexSaysRunning(bool gotHandle, unsigned long lastError);
#endif

}  // namespace myu
