/*
 * Turns a form's Menu controls into pop-up data. A top-level menu asks to pop up by having value
 * 1; takePopupRequest clears that value and returns the menu's name. menuEntries then builds the
 * entry tree by matching parent names, recursing into submenus.
 */
#include "kernel/Menus.h"

#include <string>
#include <utility>
#include <vector>

namespace myu {

std::string takePopupRequest(Form& form) {
  for (const auto& name : form.controlOrder()) {
    Control& c = form.ctl(name);
    if (c.kind != Kind::Menu || c.value != 1) continue;
    // A parent name that matches no control counts as no parent, so the menu is treated as
    // top-level.
    const Control* parent = c.parent.empty() ? nullptr : form.find(c.parent);
    if (parent != nullptr && parent->kind == Kind::Menu) continue;
    // Clearing the value means each request is taken once.
    c.value = 0;
    return name;
  }
  return {};
}

std::vector<MenuEntry> menuEntries(Form& form, const std::string& menu) {
  std::vector<MenuEntry> entries;
  for (const auto& name : form.controlOrder()) {
    const Control& e = form.ctl(name);
    if (e.kind != Kind::Menu || e.parent != menu || !e.visible) continue;
    MenuEntry entry;
    entry.name = name;
    entry.caption = e.caption;
    if (e.caption == "-") {
      entry.separator = true;
      entries.push_back(std::move(entry));
      continue;
    }
    entry.enabled = e.enabled;
    // Hidden children count as well, so a menu whose children are all hidden is still a submenu,
    // with an empty entry list.
    for (const auto& other : form.controlOrder())
      if (form.ctl(other).kind == Kind::Menu && form.ctl(other).parent == name)
        entry.submenu = true;
    if (entry.submenu)
      entry.entries = menuEntries(form, name);
    else
      entry.checked = e.value == 1;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace myu
