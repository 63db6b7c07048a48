/*
 * Keeps the game's folder paths and the bookkeeping of its windows. Forms live in forms_ while
 * open; unload moves a closed form to closed_, so the object outlives the handler that closed it
 * until the host calls reapClosedForms. show always loads first, records the owner and clock
 * origin on a first show, tells the window service, then runs Form_Activate and, for a modal form,
 * the modal loop. Owners are found through the running-handler stack from the innermost entry out,
 * with the pet window as the fallback.
 */
#include "kernel/Game.h"

#include <algorithm>

namespace myu {

// The bytes go in as a char8_t string, so the name is read as UTF-8 and not in the system's narrow
// encoding.
std::filesystem::path u8path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& p) {
  auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

// dead.ini lies in the pet folder (folder_); with one program folder, folder_ and dataFolder_ are
// the same path.
Game::Game(std::filesystem::path programFolder, Services services)
    : folder_(programFolder), dataFolder_(std::move(programFolder)), services_(services) {
  ini.setLimits(deadIni(), IniStore::kHallOfFameLimits);
}

Game::Game(ProgramFolders folders, Services services)
    : folder_(std::move(folders.pet)), dataFolder_(std::move(folders.data)), services_(services) {
  ini.setLimits(deadIni(), IniStore::kHallOfFameLimits);
}

Game::~Game() = default;

std::filesystem::path Game::file(const std::string& name) const {
  return folder_ / u8path(name);
}

std::filesystem::path Game::dataFile(const std::string& name) const {
  return dataFolder_ / u8path(name);
}

int Game::MsgBox(const std::string& prompt, int style, const std::string& title) {
  return services_.dialogs->msgBox(prompt, style, title);
}

std::string Game::InputBox(const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
  return services_.dialogs->inputBox(prompt, title, defaultText);
}

Form* Game::findForm(const std::string& name) {
  // A form can stay marked closed while still in forms_; skipping it makes form<F>() build a fresh
  // instance.
  for (auto& f : forms_)
    if (f->name() == name && !f->closed) return f.get();
  return nullptr;
}

std::vector<Form*> Game::openForms() {
  std::vector<Form*> out;
  for (auto& f : forms_)
    if (!f->closed) out.push_back(f.get());
  return out;
}

void Game::load(Form& f) {
  // The flag is set before Form_Load, so a load or show called from inside Form_Load does not run
  // it again.
  if (f.loaded) return;
  f.loaded = true;
  f.Form_Load();
}

void Game::show(Form& f, bool modal) {
  load(f);
  if (f.closed) return;  // the load itself closed it
  // Showing an already shown form, for instance to make it modal, keeps the owner and clock origin
  // it got first; after hide they are worked out again.
  if (!f.shown) {
    const Form* owner = ownerOf(f);
    f.owner = owner != nullptr ? owner->name() : std::string();
    f.openedByClock = openingByClock();
  }
  f.shown = true;
  f.modal = modal;
  f.me().visible = true;
  services_.windows->formShown(f, modal);
  f.Form_Activate();
  // Form_Activate may have closed the form, and a closed form gets no modal loop.
  if (modal && !f.closed) services_.windows->runModal(f);
}

void Game::hide(Form& f) {
  f.shown = false;
  f.me().visible = false;
  services_.windows->formHidden(f);
}

bool Game::unload(Form& f) {
  if (f.closed) return true;
  // Only a loaded form is asked; a true answer cancels the close and leaves every flag untouched.
  if (f.loaded && f.Form_QueryUnload()) return false;
  f.closed = true;
  f.shown = false;
  f.me().visible = false;
  // Timers stop before Form_Unload, so no tick reaches a form that is going away.
  for (auto* t : f.timers()) t->enabled = false;
  if (f.loaded) f.Form_Unload();
  services_.windows->formClosed(f);
  auto it = std::find_if(forms_.begin(), forms_.end(), [&f](auto& p) { return p.get() == &f; });
  if (it != forms_.end()) {
    // The form is kept rather than destroyed because the caller may still be inside one of its
    // handlers.
    closed_.push_back(std::move(*it));
    forms_.erase(it);
  }
  return true;
}

void Game::reapClosedForms() {
  closed_.clear();
}

namespace {
bool isOpen(const Form* f) {
  return f != nullptr && !f->closed && f->shown;
}
}  // namespace

Form* Game::openOwner(Form* from, const Form* except) {
  // A window that is not open (one that closes as it opens another) hands on to its owner.
  for (int depth = 0; from != nullptr && from != except && depth < 16; ++depth) {
    if (isOpen(from)) return from;
    // Owners are looked up by name, so an owner already unloaded is not found and the chain ends
    // there.
    from = from->owner.empty() ? nullptr : findForm(from->owner);
  }
  return nullptr;
}

Form* Game::ownerOf(const Form& f) {
  Form* pet = petWindow().window();
  if (&f == pet) return nullptr;
  // Its owner of before, or the one that owner handed it on to.
  if (!f.owner.empty())
    if (Form* o = openOwner(findForm(f.owner), &f)) return o;
  // The window whose handler runs, the innermost first.
  for (std::size_t i = running.size(); i-- > 0;)
    if (Form* o = openOwner(running[i].form, &f)) return o;
  return isOpen(pet) ? pet : nullptr;
}

Form* Game::boxOwner() {
  for (std::size_t i = running.size(); i-- > 0;)
    if (Form* o = openOwner(running[i].form, nullptr)) return o;
  Form* pet = petWindow().window();
  return isOpen(pet) ? pet : nullptr;
}

bool Game::inTopBand(const Form& f) {
  const Form* at = &f;
  for (int depth = 0; at != nullptr && depth < 16; ++depth) {
    if (at->onTop) return true;
    at = ownerOf(*at);
  }
  return false;
}

bool Game::openingByClock() const {
  // True only when the stack is non-empty and every entry is a tick; a single owner's action
  // anywhere under the tick makes it false.
  return !running.empty() &&
         std::all_of(running.begin(), running.end(), [](const Running& r) { return r.clock; });
}

}  // namespace myu
