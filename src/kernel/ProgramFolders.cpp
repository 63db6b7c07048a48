/*
 * Works out the data and pet folders from the executable's place and the environment, then readies
 * the pet folder. A missing install layout gives one folder for both, with installed false. For an
 * installed copy, preparePetFolder creates the pet folder and copies the sample .krp files into
 * it, only when it creates the folder.
 */
#include "kernel/ProgramFolders.h"

#include <system_error>

#include "kernel/Game.h"

namespace myu {

namespace fs = std::filesystem;

ProgramFolders programFolders(const fs::path& exeFolder, const fs::path& installedData,
                              const char* xdgDataHome, const char* home) {
  std::error_code ec;
  const fs::path data = (exeFolder / installedData).lexically_normal();
  // For example, exeFolder /usr/bin with ../share/myuruka normalises to /usr/share/myuruka; when
  // that is no directory, both folders are exeFolder.
  if (installedData.empty() || !fs::is_directory(data, ec)) return {exeFolder, exeFolder, false};
  ProgramFolders f{data, {}, true};
  // A relative value is ignored like an unset one; with neither variable usable, pet stays empty
  // and preparePetFolder reports it.
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
    f.pet = fs::path(xdgDataHome) / "myuruka";
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    f.pet = fs::path(home) / ".local" / "share" / "myuruka";
  }
  return f;
}

ProgramFolders windowsProgramFolders(const fs::path& exeFolder, const fs::path& appData) {
  std::error_code ec;
  // Without the marker the copy counts as unpacked and keeps everything beside the executable.
  if (!fs::is_regular_file(exeFolder / kInstalledMarker, ec)) return {exeFolder, exeFolder, false};
  ProgramFolders f{exeFolder, {}, true};
  // An empty appData is not absolute, so pet stays empty.
  if (appData.is_absolute()) f.pet = appData / "myuruka";
  return f;
}

bool preparePetFolder(const ProgramFolders& folders, std::string& error) {
  if (!folders.installed) return true;
  error.clear();
  if (folders.pet.empty()) {
#ifdef _WIN32
    error = "ペットの住むフォルダが分かりません。環境変数 APPDATA を確かめてください。";
#else
    error = "ペットの住むフォルダが分かりません。環境変数 HOME を設定してください。";
#endif
    return false;
  }
  std::error_code ec;
  // An existing folder returns here, so the copying below happens only on the start that creates
  // the folder.
  if (fs::is_directory(folders.pet, ec)) return true;
  // The error from creation is not read; the is_directory check after it decides.
  fs::create_directories(folders.pet, ec);
  if (!fs::is_directory(folders.pet, ec)) {
    error = "フォルダ「" + pathToUtf8(folders.pet) + "」を作れませんでした。";
    return false;
  }
#ifndef _WIN32
  // The owner's mail address, age and sex live here: the folder is the owner's alone.
  fs::permissions(folders.pet, fs::perms::owner_all, ec);
#endif
  // The sample food files, once: a file the owner deletes later does not come back.
  for (fs::directory_iterator it(folders.data, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code each;
    // Only regular files whose extension is exactly ".krp" are copied; the comparison is
    // case-sensitive.
    if (it->path().extension() != ".krp" || !it->is_regular_file(each)) continue;
    // skip_existing leaves a file of the same name untouched, and a failed copy does not change
    // the true result.
    fs::copy_file(it->path(), folders.pet / it->path().filename(), fs::copy_options::skip_existing,
                  each);
  }
  return true;
}

}  // namespace myu
