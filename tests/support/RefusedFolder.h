// A folder that refuses writes, for the tests of what the program does then.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace myu::test {

namespace fs = std::filesystem;

// Makes a folder refuse writes, as the system does: by its permission bits for an ordinary
// user, by a read-only bind mount in this test process's own mount namespace for root (who
// passes over the bits). Undone when it ends. reason() says why it could not be done here.
class RefusedFolder {
 public:
  explicit RefusedFolder(const fs::path& folder) : folder_(folder) {
#ifdef __linux__
    if (::geteuid() != 0) {
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      chmodded_ = true;
    } else if (::unshare(CLONE_NEWNS) != 0 ||
               ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      reason_ = "running as root without the right to mount in a namespace of its own";
      return;
    } else {
      mounted_ = true;
      if (::mount("none", folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
          0) {
        reason_ = "the bind mount cannot be made read-only here";
        return;
      }
    }
    std::ofstream probe(folder_ / "probe", std::ios::binary);
    if (probe) {
      probe.close();
      fs::remove(folder_ / "probe");
      reason_ = "the system writes into the folder all the same";
    }
#else
    reason_ = "no way to make a folder refuse writes on this system in a test";
#endif
  }
  ~RefusedFolder() {
#ifdef __linux__
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (chmodded_) fs::permissions(folder_, fs::perms::owner_all);
#endif
  }
  RefusedFolder(const RefusedFolder&) = delete;
  RefusedFolder& operator=(const RefusedFolder&) = delete;
  const std::string& reason() const {
    return reason_;
  }

 private:
  fs::path folder_;
  std::string reason_;
  bool mounted_ = false;
  bool chmodded_ = false;
};

}  // namespace myu::test
