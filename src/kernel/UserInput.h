// What an owner's action does to a control before its event runs. The Qt and Win32 views and
// the scenario runner all go through these, so a click means the same thing in each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Form.h"

namespace myu {

// A check box toggles; an option button becomes the one chosen of its frame; then Click.
void userClick(Form& form, const std::string& control, int button = 1);
void userDblClick(Form& form, const std::string& control);
// Chooses item index of a list or combo box (the combo's text follows), then Click.
void userSelect(Form& form, const std::string& control, int index);
// Sets a text box's (or combo's) text, then Change.
void userType(Form& form, const std::string& control, const std::string& text);
void userDrop(Form& form, const std::string& control, const std::vector<std::string>& files);
void userKey(Form& form, int key);
// The window's close box. False when the form refused to close.
bool userClose(Form& form);
// One tick of a form's timer (if enabled and not already running).
bool userTimer(Form& form, const std::string& timer);

// The option button an arrow key moves to from `option`: the next (step 1) or the previous
// (step -1) of the visible, enabled option buttons of its container, in the order they lie on
// screen (top to bottom, then left to right), round from the last to the first. Empty when
// there is no other.
std::string nextOption(Form& form, const std::string& option, int step);

// The controls the owner reaches with Tab (buttons, option buttons, check boxes, text and combo
// boxes, lists and grids), in the order they lie on screen: rows from the top, each from the
// left, a control starting a new row when its top lies below the middle of the row's first.
// Hidden and disabled ones are listed too: the views pass them over.
std::vector<std::string> tabOrder(Form& form);

// An owner's action on a form, as a view runs it: an error it raises is reported with the
// view's label ("frmStatus/View "). depth counts the actions under way on that view, which
// may be let go inside one (a pause or a message box runs other events meanwhile): the view
// goes only when the outermost returns, with depth back at 0.
void runViewAction(Form& form, int& depth, const std::function<void(Form&)>& action);

}  // namespace myu
