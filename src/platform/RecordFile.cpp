/*
 * Stores and fetches fixed-length records in the file at path_, opening a new stream on each call
 * rather than holding one. open() only checks or creates the file and sets the flag; count, read,
 * forEach and write work on the file whatever the flag says. The field helpers turn text into code
 * page 932 bytes padded with blanks, and back into UTF-8.
 */
#include "platform/RecordFile.h"

#include <fstream>
#include <system_error>

#include "platform/DurableFile.h"
#include "platform/Sjis.h"
#include "platform/VbError.h"

namespace myu {

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordLength,
                       std::int32_t maxRecords)
    : path_(std::move(path)), length_(recordLength), maxRecords_(maxRecords) {}

namespace {
// A file that is there but cannot be read: an error, never an empty file.
[[noreturn]] void unreadable(const std::filesystem::path& path, int number) {
  throw VbError(number, unreadableFileText(path));
}
}  // namespace

void RecordFile::open() {
  std::error_code ec;
  // If existence cannot be determined, the error is reported as an unreadable file instead of
  // creating a new empty one over it.
  if (!std::filesystem::exists(path_, ec)) {
    if (ec) unreadable(path_, fileErrorNumber(ec));
    std::ofstream create(path_, std::ios::binary);
    if (!create) throw VbError(err::kPathFileAccess);
  } else if (std::filesystem::is_directory(path_, ec)) {
    throw VbError(err::kPathFileAccess);
  } else {
    std::ifstream probe(path_, std::ios::binary);
    if (!probe) unreadable(path_, err::kPermissionDenied);
    // The limit applies to whole records: with length 60 and a limit of 100, a 6060-byte file
    // holds 101 records and is refused, while 6059 bytes counts as 100.
    if (maxRecords_ > 0 && count() > maxRecords_)
      throw VbError(err::kOutOfMemory, oversizedFileText(path_));
  }
  open_ = true;
}

std::int32_t RecordFile::count() const {
  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  // A size that cannot be read counts as no records, and a zero length avoids a division by zero.
  if (ec || length_ == 0) return 0;
  auto n = size / length_;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(n);
}

std::string RecordFile::read(std::int32_t n) const {
  if (n < 1) throw VbError(err::kBadRecordNumber);
  std::string rec(length_, ' ');
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) unreadable(path_, err::kPermissionDenied);
    throw VbError(err::kFileNotFound);
  }
  // The offset is computed in 64 bits so that a large n times the length cannot overflow; record 3
  // of 56 bytes starts at byte 112.
  in.seekg(static_cast<std::streamoff>((static_cast<std::uint64_t>(n) - 1) * length_));
  if (!in) return rec;
  in.read(rec.data(), static_cast<std::streamsize>(length_));
  // bad() marks a real read error; reaching the end only sets eof and fail, and that case leaves
  // the record short.
  if (in.bad()) unreadable(path_, err::kDeviceIo);
  auto got = static_cast<size_t>(in.gcount());
  // A record cut short is filled with blanks: if only 20 of 56 bytes remain, bytes 20 to 55 become
  // blanks.
  for (size_t i = got; i < length_; ++i) rec[i] = ' ';
  return rec;
}

void RecordFile::forEach(std::int32_t last,
                         const std::function<bool(std::int32_t, std::string_view)>& visit) const {
  if (last < 1) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) unreadable(path_, err::kPermissionDenied);
    throw VbError(err::kFileNotFound);
  }
  std::string rec(length_, ' ');
  for (std::int32_t n = 1; n <= last; ++n) {
    std::size_t got = 0;
    // Once the stream has reached the end, the remaining records up to last are passed as all
    // blanks without reading.
    if (in) {
      in.read(rec.data(), static_cast<std::streamsize>(length_));
      got = static_cast<std::size_t>(in.gcount());
      // A read error is not the end of the file: what follows would be taken for blanks.
      if (in.bad()) unreadable(path_, err::kDeviceIo);
    }
    // rec is reused across records, so this loop clears the previous record's bytes beyond what
    // was just read.
    for (std::size_t i = got; i < length_; ++i) rec[i] = ' ';
    if (!visit(n, rec)) return;
  }
}

void RecordFile::write(std::int32_t n, std::string_view record) const {
  if (n < 1) throw VbError(err::kBadRecordNumber);
  std::string rec(record.substr(0, length_));
  // The record is cut to the length, then padded: "ab" with a length of 4 becomes "ab  ".
  rec.resize(length_, ' ');
  // Opening with in and out does not create a missing file, so the file must already exist, as
  // open() ensures.
  std::fstream io(path_, std::ios::binary | std::ios::in | std::ios::out);
  if (!io) throw VbError(err::kPermissionDenied);
  auto offset = static_cast<std::streamoff>((static_cast<std::uint64_t>(n) - 1) * length_);
  io.seekp(0, std::ios::end);
  auto size = static_cast<std::streamoff>(io.tellp());
  // Writing record 5 of 60 bytes into a 120-byte file gives an offset of 240, so 120 blanks fill
  // records 3 and 4.
  if (offset > size) {
    // Records between the end and n are filled with blanks, as a random-access write does.
    std::string gap(static_cast<size_t>(offset - size), ' ');
    io.write(gap.data(), static_cast<std::streamsize>(gap.size()));
  }
  io.seekp(offset);
  io.write(rec.data(), static_cast<std::streamsize>(rec.size()));
  io.flush();
  if (!io) throw VbError(err::kDeviceIo);
}

std::string packField(std::string_view utf8, std::size_t width) {
  std::string bytes;
  // The whole text is tried first; if that fails, each UTF-8 sequence is converted alone, so only
  // the characters that fail become "?".
  if (auto b = toCp932(utf8)) {
    bytes = *b;
  } else {
    size_t i = 0;
    while (i < utf8.size()) {
      auto c = static_cast<unsigned char>(utf8[i]);
      size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      // A sequence cut off by the end of the text is shortened to the bytes that remain.
      if (i + n > utf8.size()) n = utf8.size() - i;
      auto one = toCp932(utf8.substr(i, n));
      bytes += one ? *one : std::string("?");
      i += n;
    }
  }
  std::string out = cutSjisBytes(bytes, width);
  out.resize(width, ' ');
  return out;
}

namespace {
std::string_view stripField(std::string_view bytes) {
  // A field ends at its first NUL, then trailing blanks are dropped: "ab \0xx" gives "ab".
  size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
  return bytes;
}
}  // namespace

std::string unpackFieldLossy(std::string_view bytes) {
  return fromCp932Lossy(stripField(bytes));
}

bool unpackField(std::string_view bytes, std::string& out) {
  auto text = fromCp932(stripField(bytes));
  // On failure, out still receives the lossy text, and false tells the caller that it is not
  // exact.
  if (!text) {
    out = fromCp932Lossy(stripField(bytes));
    return false;
  }
  out = *text;
  return true;
}

}  // namespace myu
