// Files that survive a crash or a power cut: written and flushed to the disk before they
// take an old file's place, and the folder flushed after the rename.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace myu {

// The error number of a file operation that failed with the system's error code (errno, or
// GetLastError on Windows): 70 "書き込みできません。" when the system refused the write (no
// permission, a read-only file system or file), 61 when the disk is full, 75 for a path that
// cannot be used otherwise.
int fileErrorNumber(int systemCode);
// The same for an error of the standard library's file system functions.
int fileErrorNumber(const std::error_code& error);

// The whole content of a file, or nothing when there is no such file (nor its folder): only a
// missing file reads as an empty one. A file that is there but cannot be read (no permission,
// held by another program without sharing, a read error) raises a VbError whose text tells the
// owner so, and so does a file larger than maxBytes (error 7): whatever would have been written
// from what it holds is then never written. On Windows a file held by another program for a
// moment (a scanner, a backup) is tried again for about a second.
std::optional<std::string> readFileWhole(const std::filesystem::path& file,
                                         std::uintmax_t maxBytes);
// The owner's text for a file that is there but cannot be read.
std::string unreadableFileText(const std::filesystem::path& file);
// The owner's text for a file too large to be one of ours.
std::string oversizedFileText(const std::filesystem::path& file);

// Creates or truncates the file, writes the bytes and flushes them to the disk. Raises a
// VbError (70 the system refuses the write, 75 cannot be made, 61 the disk is full) on failure.
void writeFileDurably(const std::filesystem::path& file, std::string_view bytes);
// Renames from over to (replacing it), then flushes the folder so that the new name is on
// the disk. Raises a VbError (70 refused, 75 otherwise) on failure; the old file then stays.
// On Windows a file held by another program for a moment is tried again (see FileRetryTime).
void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the bytes into a new temporary file beside `file`, under a name no one can guess
// (`file`'s name, ".tmp-" and random letters), made only when no such name exists (never through
// a link someone planted), with the permissions of the file it will replace (0600 for a new
// one), and flushes them to the disk. Returns its path. Raises a VbError on failure, after
// removing what it made.
std::filesystem::path writeBeside(const std::filesystem::path& file, std::string_view bytes);
// Whether `name` (a file name) is one that writeBeside, or an older version of the program, gives
// a temporary file of `file`: left over when a save was interrupted.
bool isTemporaryNameOf(const std::filesystem::path& file, const std::filesystem::path& name);
// The random part of temporary names comes from this function while it is set (for scripts that
// put something in a temporary file's way); the system's random source otherwise.
using TemporarySuffixSource = std::string (*)();
void setTemporarySuffixSource(TemporarySuffixSource source);

// How long a file held by another program (a sharing violation, or access refused while a
// scanner or a sync client has it open) is tried again before the failure is reported: about
// a second, or less while one of these lives (the end of a session). Only Windows holds files
// so; elsewhere nothing waits.
class FileRetryTime {
 public:
  explicit FileRetryTime(int milliseconds);
  ~FileRetryTime();
  FileRetryTime(const FileRetryTime&) = delete;
  FileRetryTime& operator=(const FileRetryTime&) = delete;
  static constexpr int kNormalMs = 1000;
  static constexpr int kSessionEndMs = 600;
  static int current();

 private:
  int previous_;
};

}  // namespace myu
