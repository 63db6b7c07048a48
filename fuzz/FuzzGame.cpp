/*
 * Implements the helpers that every fuzz target shares: splitting the input at form feeds, random
 * draws fed by input bytes, and file and folder checks. FuzzGame owns one folder per process,
 * named by the pid. It empties that folder when it is built and removes it when it is destroyed.
 * The constructor sets up the scripted services first: dialogs answer on their own, the clock is
 * fixed, and the window pump closes each form. Only then does makeGame build a Game that uses
 * those services and the InputRandom, so restart can rebuild the Game on the same folder.
 */
#include "FuzzGame.h"

#include <algorithm>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "kernel/UserInput.h"

namespace myu::fuzz {

void fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what.c_str());
  std::abort();
}

std::vector<std::string> splitParts(std::string_view data, std::size_t count) {
  std::vector<std::string> parts;
  // The loop stops one part short of count, so the last part keeps any later form feeds: "a\fb\fc"
  // with count 2 gives "a" and "b\fc".
  while (parts.size() + 1 < count) {
    auto at = data.find('\f');
    if (at == std::string_view::npos) break;
    parts.emplace_back(data.substr(0, at));
    data.remove_prefix(at + 1);
  }
  parts.emplace_back(data);
  // Short inputs are padded with empty parts: "a" with count 3 gives "a", "", "".
  parts.resize(count);
  return parts;
}

Steered splitSteering(std::string_view data) {
  // The last form feed is used, so earlier ones stay in the file part: "x\fy\fz" gives file "x\fy"
  // and steering "z".
  auto at = data.rfind('\f');
  if (at == std::string_view::npos) return {std::string(data), ""};
  return {std::string(data.substr(0, at)), std::string(data.substr(at + 1))};
}

void InputRandom::reset(std::string pool) {
  pool_ = std::move(pool);
  next_ = 0;
  // Reseeding on each reset makes the draws after the pool runs out the same for the same input.
  engine_.seed(1);
}

std::int32_t InputRandom::between(std::int32_t lo, std::int32_t hi) {
  if (lo > hi) std::swap(lo, hi);
  // The span is taken in 64 bits because the full int32 range has 2^32 values.
  const std::int64_t span = std::int64_t{hi} - lo + 1;
  std::uint64_t r = 0;
  if (next_ + 2 <= pool_.size()) {
    // Two pool bytes are read low byte first, so r is 0..65535. For example, bytes 0x01 0x02 give
    // 513, and between(0, 9) then returns 3.
    r = static_cast<unsigned char>(pool_[next_]) |
        static_cast<std::uint64_t>(static_cast<unsigned char>(pool_[next_ + 1])) << 8;
    next_ += 2;
  } else {
    r = engine_();
  }
  return static_cast<std::int32_t>(lo +
                                   static_cast<std::int64_t>(r % static_cast<std::uint64_t>(span)));
}

namespace {
// The folder for this process's program folder: TMPDIR when it is set (scripts/fuzz gives each
// target one in memory), else the shared memory file system when there is one, so that a target
// run by hand works in memory too: every input writes and flushes its files, which costs
// twenty times the rest of the input on a disk.
std::filesystem::path tempFolder() {
  std::error_code ec;
  const char* tmpdir = std::getenv("TMPDIR");
  if ((tmpdir == nullptr || *tmpdir == '\0') && std::filesystem::is_directory("/dev/shm", ec) &&
      ::access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

std::filesystem::path processFolder() {
  return tempFolder() / ("myuruka-fuzz-" + std::to_string(static_cast<long>(getpid())));
}
}  // namespace

FuzzGame::FuzzGame() : folder_(processFolder()) {
  std::error_code ec;
  // Leftovers from an earlier process with the same pid are removed, and any error here is
  // ignored.
  std::filesystem::remove_all(folder_, ec);
  std::filesystem::create_directories(folder_);
  dialogs.autoMode = true;
  clock.set(DateTime{2026, 3, 1, 20, 15, 0});
  windows.pump = [](Form& f) { userClose(f); };
  makeGame();
}

void FuzzGame::restart() {
  game_.reset();
  makeGame();
}

void FuzzGame::makeGame() {
  Services s = scripted.forFolder(folder_);
  s.random = &random;
  game_ = std::make_unique<Game>(folder_, s);
  game_->errorLogObserver = [this](const std::string& line) { errors.push_back(line); };
}

FuzzGame::~FuzzGame() {
  // The game is destroyed before the folder is removed, so its teardown still finds its files.
  game_.reset();
  // MYURUKA_FUZZ_TRANSCRIPT=1 prints what the flow showed and did, to replay one input.
  if (std::getenv("MYURUKA_FUZZ_TRANSCRIPT") != nullptr) std::fputs(out.str().c_str(), stderr);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void FuzzGame::put(const std::string& name, std::string_view data) {
  auto p = folder_ / u8path(name);
  // This creates subfolders such as "f" or "Desktop" that a name may hold.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string FuzzGame::bytes(const std::string& name) const {
  return readFile(folder_ / u8path(name));
}

bool FuzzGame::exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::exists(folder_ / u8path(name), ec);
}

void FuzzGame::healthyPet() {
  GameState& s = st();
  s.userName = "花子";
  s.userType = "夜型";
  s.petName = "モフ";
  s.petType = "まじめ";
  s.petModel = "モフリーノ";
  s.maxHp = s.hp = 100;
  s.maxMp = s.mp = 100;
  s.happy = 50;
  s.manpuku = 50;
  s.startTime = game_->now().format();
  s.lastTime = s.startTime;
}

void FuzzGame::reap() {
  // Forms are reaped only outside event handling, where eventDepth is 0.
  if (game_->eventDepth == 0) game_->reapClosedForms();
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::set<std::string> listing(const std::filesystem::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  // An error ends the walk instead of throwing. Folders are listed as well as files.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    out.insert(pathToUtf8(std::filesystem::relative(it->path(), folder, ec)));
  return out;
}

std::set<std::string> besides(const std::filesystem::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder.parent_path(), ec))
    out.insert(pathToUtf8(e.path().filename()));
  return out;
}

bool FuzzGame::anyTemporaryFile() const {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
    if (pathToUtf8(e.path().filename()).find(".tmp") != std::string::npos) return true;
  return false;
}

bool withinLimits(std::string_view bytes, IniStore::Limits limits) {
  // The newline count must be below the line limit. With a limit of 3, two newlines pass and three
  // fail.
  return bytes.size() <= limits.bytes &&
         static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) < limits.lines;
}

}  // namespace myu::fuzz
