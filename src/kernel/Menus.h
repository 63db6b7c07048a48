// The pop-up menus of a form as both view layers show them: which menu asks to pop up, and
// the tree of its entries as plain data. A view only turns that tree into its own menu and
// hands the entry chosen to userClick.
#pragma once

#include <string>
#include <vector>

#include "platform/Form.h"

namespace myu {

struct MenuEntry {
  std::string name;  // the Menu control's name, for userClick
  std::string caption;
  bool separator = false;  // caption "-": a line, nothing else
  bool submenu = false;    // the entry has entries of its own (shown or not)
  bool enabled = true;
  bool checked = false;            // value 1 (never on a submenu)
  std::vector<MenuEntry> entries;  // a submenu's visible entries
};

// The top menu (a Menu control whose parent is no menu) whose value is 1, the first in control
// order: its value goes back to 0 and its name is returned. Empty when no menu asks.
std::string takePopupRequest(Form& form);

// The visible entries of a menu, in control order, with their submenus.
std::vector<MenuEntry> menuEntries(Form& form, const std::string& menu);

}  // namespace myu
