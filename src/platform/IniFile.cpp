/*
 * Reads and edits INI files as code-page-932 bytes while keeping every line's original text, so
 * unchanged lines are written back as they were. IniDocument parses a file into a preamble and
 * sections of raw lines, finds sections through a case-folded index and keys by comparison with
 * sameName, and rewrites only the lines it sets. IniStore loads a fresh document for each read or
 * write, or, while a Batch lives, shares one cached document per file; the outermost Batch's
 * commit writes every changed file beside itself first and only then renames each into place.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

#include "platform/DurableFile.h"
#include "platform/Sjis.h"
#include "platform/VbError.h"

namespace myu {
namespace {

bool isBlank(char c) {
  // The carriage return counts as blank, so CRLF line ends never reach a key or value.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Compares two code-page-932 names without regard to the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  bool trail = false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    // The byte after a lead byte is compared exactly, because a double-byte character's second
    // byte can fall in the ASCII letter range and must not be case-folded.
    if (trail) {
      if (x != y) return false;
      trail = false;
      continue;
    }
    if (std::tolower(x) != std::tolower(y)) return false;
    trail = isSjisLeadByte(x);
  }
  return true;
}

// A section name as the index keeps it: ASCII letters folded, as sameName compares.
std::string foldName(std::string_view name) {
  std::string out(name);
  bool trail = false;
  for (char& c : out) {
    auto x = static_cast<unsigned char>(c);
    if (trail) {
      trail = false;
      continue;
    }
    c = static_cast<char>(std::tolower(x));
    // Must fold exactly as sameName compares, so that two names sameName finds equal fall on the
    // same index key.
    trail = isSjisLeadByte(x);
  }
  return out;
}

std::string toFileText(std::string_view utf8) {
  if (auto bytes = toCp932(utf8)) return *bytes;
  // Only damaged data reaches here (owners' entries are checked where they are typed):
  // keep every character that fits and mark the others.
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte (0xE3 gives 3) and is cut at the end of the
    // text, so a broken tail is still converted on its own.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > utf8.size()) n = utf8.size() - i;
    auto one = toCp932(utf8.substr(i, n));
    out += one ? *one : std::string("?");
    i += n;
  }
  return out;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    // Only the line end is stripped from raw; the raw text keeps inner spacing, so serialize
    // writes the line back unchanged.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    pos = end + 1;

    std::string_view t = trim(raw);
    if (!t.empty() && t.front() == '[') {
      size_t close = t.find(']');
      Section s;
      s.name = std::string(
          trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      s.header = std::string(raw);
      // emplace keeps the first section of a name in the index, so lookups reach the first of
      // duplicate sections while the later ones are still kept and written back.
      doc.index_.emplace(foldName(s.name), doc.sections_.size());
      doc.sections_.push_back(std::move(s));
      continue;
    }
    Line line;
    line.raw = std::string(raw);
    size_t eq = t.find('=');
    // Only a line holding '=' and not starting with ';' is a key; blank lines, comments and other
    // text stay as raw lines only.
    if (eq != std::string_view::npos && t.front() != ';') {
      line.isKey = true;
      line.key = std::string(trim(t.substr(0, eq)));
      line.value = std::string(trim(t.substr(eq + 1)));
    }
    if (doc.sections_.empty()) {
      doc.preamble_.push_back(std::move(line));
    } else {
      doc.sections_.back().lines.push_back(std::move(line));
    }
  }
  return doc;
}

std::string IniDocument::serialize() const {
  std::string out;
  // Every line is written with CRLF, so a file with LF ends, or without a final line end, is saved
  // with CRLF throughout.
  for (const auto& l : preamble_) out += l.raw + "\r\n";
  for (const auto& s : sections_) {
    out += s.header + "\r\n";
    for (const auto& l : s.lines) out += l.raw + "\r\n";
  }
  return out;
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
  auto it = index_.find(foldName(name));
  // Positions stay valid because sections are only ever appended, never removed or reordered.
  return it == index_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  auto it = index_.find(foldName(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool IniDocument::hasSection(std::string_view section) const {
  return findSection(section) != nullptr;
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (s == nullptr) return nullptr;
  for (const auto& l : s->lines)
    if (l.isKey && sameName(l.key, key)) return &l.value;
  return nullptr;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view rawValue) {
  // A value is one line: a line break inside it would start a key or section of its own.
  std::string oneLine(rawValue);
  for (char& c : oneLine)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string_view value = oneLine;
  Section* s = findSection(section);
  if (s == nullptr) {
    Section fresh;
    fresh.name = std::string(section);
    fresh.header = "[" + fresh.name + "]";
    index_.emplace(foldName(fresh.name), sections_.size());
    sections_.push_back(std::move(fresh));
    s = &sections_.back();
  }
  for (auto& l : s->lines) {
    if (l.isKey && sameName(l.key, key)) {
      l.value = std::string(trim(value));
      // The existing key keeps its own spelling; the stored value is trimmed, but the raw line
      // holds the value as given.
      l.raw = l.key + "=" + std::string(value);
      return;
    }
  }
  Line line;
  line.isKey = true;
  line.key = std::string(key);
  line.value = std::string(trim(value));
  line.raw = line.key + "=" + std::string(value);
  // A new key goes after the section's last key, before any trailing blank lines.
  auto at = s->lines.end();
  while (at != s->lines.begin() && trim((at - 1)->raw).empty()) --at;
  s->lines.insert(at, std::move(line));
}

namespace {

// Puts a temporary file in the file's place, durably; removes it when that fails.
void putInPlace(const std::filesystem::path& tmp, const std::filesystem::path& file) {
  try {
    renameDurably(tmp, file);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    throw;
  }
}

}  // namespace

void removeStaleTemporaryFiles(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    std::error_code ec;
    // A bare file name is looked for in the current folder.
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be listed is skipped, and a failing scan stops early, but what it found
    // so far is still removed.
    if (ec) continue;
    std::vector<std::filesystem::path> stale;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!isTemporaryNameOf(file, it->path().filename())) continue;
      // symlink_status looks at the entry itself, so a link is removed as a link and its target is
      // never followed; folders and other kinds are left alone.
      const auto type = it->symlink_status(ec).type();
      if (!ec && (type == std::filesystem::file_type::regular ||
                  type == std::filesystem::file_type::symlink))
        stale.push_back(it->path());
    }
    // Removal happens after the scan so the listing is not changed while it is being read;
    // failures are ignored.
    for (const auto& p : stale) std::filesystem::remove(p, ec);
  }
}

void replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  putInPlace(writeBeside(file, bytes), file);
}

void IniStore::setLimits(const std::filesystem::path& file, Limits limits) {
  limits_[file] = limits;
}

IniDocument IniStore::load(const std::filesystem::path& file) const {
  const auto it = limits_.find(file);
  const Limits limits = it == limits_.end() ? kSaveLimits : it->second;
  // Only a missing file is an empty one; one that cannot be read raises its error here, so that
  // nothing read from it is ever written back over it.
  const std::optional<std::string> bytes = readFileWhole(file, limits.bytes);
  if (!bytes) return {};
  // A file with at least limits.lines line ends raises error 7 even within the byte limit.
  if (static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) >= limits.lines)
    throw VbError(err::kOutOfMemory, oversizedFileText(file));
  return IniDocument::parse(*bytes);
}

void IniStore::save(const std::filesystem::path& file, const IniDocument& doc) {
  replaceFileAtomically(file, doc.serialize());
}

const std::string* IniStore::lookup(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key, IniDocument& scratch) {
  if (depth_ > 0) {
    auto it = cache_.find(file);
    // Inside a batch each file is loaded once and kept, so later reads see the batch's own unsaved
    // writes.
    if (it == cache_.end()) it = cache_.emplace(file, Cached{load(file), false}).first;
    return it->second.doc.find(section, key);
  }
  // The result points into scratch, so it is valid only while the caller's scratch lives.
  scratch = load(file);
  return scratch.find(section, key);
}

std::string IniStore::getString(const std::filesystem::path& file, std::string_view section,
                                std::string_view key, std::string_view defaultValue,
                                std::size_t bufferSize) {
  IniDocument scratch;
  const std::string* raw = lookup(file, section, key, scratch);
  // Room is the buffer size less one, as for a C buffer with its terminating zero: 256 leaves 255
  // bytes, 0 leaves none.
  std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
  if (raw == nullptr) {
    std::string def(defaultValue);
    auto bytes = toCp932(def);
    // A default that has no code-page-932 form is returned whole, without the cut.
    if (!bytes) return def;
    return fromCp932Lossy(cutSjisBytes(*bytes, room));
  }
  return fromCp932Lossy(cutSjisBytes(*raw, room));
}

std::optional<std::string> IniStore::getBytes(const std::filesystem::path& file,
                                              std::string_view section, std::string_view key) {
  IniDocument scratch;
  const std::string* raw = lookup(file, section, key, scratch);
  // The value's bytes come back as stored in the file, unconverted.
  if (raw == nullptr) return std::nullopt;
  return *raw;
}

std::int32_t IniStore::parseInt(std::string_view value) {
  std::string_view t = trim(value);
  bool negative = false;
  if (!t.empty() && t.front() == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  std::int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    // Stopping once past 2^32 keeps the 64-bit sum from overflowing; the clamp below then gives
    // the limit.
    if (v > (std::int64_t{1} << 32)) break;
  }
  // "12abc" gives 12, "abc" and "+5" give 0, and "-99999999999" clamps to the smallest 32-bit
  // value.
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::int32_t IniStore::getInt(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::int32_t defaultValue) {
  IniDocument scratch;
  const std::string* raw = lookup(file, section, key, scratch);
  if (raw == nullptr) return defaultValue;
  return parseInt(*raw);
}

void IniStore::write(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value) {
  std::string sec = toFileText(section);
  std::string k = toFileText(key);
  std::string v = toFileText(value);
  if (depth_ > 0) {
    auto it = cache_.find(file);
    if (it == cache_.end()) it = cache_.emplace(file, Cached{load(file), false}).first;
    it->second.doc.set(sec, k, v);
    it->second.dirty = true;
    return;
  }
  // Outside a batch each write reads, changes and replaces the whole file.
  IniDocument doc = load(file);
  doc.set(sec, k, v);
  save(file, doc);
}

// Only the batch made while no other lived is the outermost; nested batches share its cache.
IniStore::Batch::Batch(IniStore& store) : store_(store), outermost_(store.depth_ == 0) {
  ++store_.depth_;
}

IniStore::Batch::~Batch() {
  --store_.depth_;
  // Clearing the cache drops any change the outermost batch did not commit.
  if (outermost_) store_.cache_.clear();
}

void IniStore::Batch::commit() {
  // A nested batch's commit does nothing, and a second commit is ignored.
  if (!outermost_ || done_) return;
  done_ = true;
  // Every changed file is first written beside itself; only when all of them are written do
  // they take the old files' places, so a failure leaves every old file as it was.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> written;
  try {
    for (auto& [path, cached] : store_.cache_) {
      if (!cached.dirty) continue;
      written.emplace_back(path, writeBeside(path, cached.doc.serialize()));
    }
  } catch (...) {
    for (const auto& [path, tmp] : written) {
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
    }
    throw;
  }
  // Files are put in place in the map's path order; a failure here leaves the files already
  // renamed with their new contents.
  for (std::size_t i = 0; i < written.size(); ++i) {
    try {
      putInPlace(written[i].second, written[i].first);
    } catch (...) {
      // The files after the failed one stay as they were: their temporaries go.
      for (std::size_t j = i + 1; j < written.size(); ++j) {
        std::error_code ignored;
        std::filesystem::remove(written[j].second, ignored);
      }
      throw;
    }
    store_.cache_[written[i].first].dirty = false;
  }
}

}  // namespace myu
