/*
 * Turns an owner's action on a form into the control changes and events it causes, and derives
 * keyboard orders from where controls lie. Every action goes through dispatch. Dispatch counts the
 * nesting on the Game and pushes the form onto Game::running while the body runs. State is changed
 * before the events fire, so the handlers read the new value. runViewAction leaves the event
 * machinery alone and only wraps a view's action in the error trap and the view's own depth
 * counter.
 */
#include "kernel/UserInput.h"

#include <algorithm>

#include "kernel/Game.h"
#include "kernel/mdlMain.h"

namespace myu {
namespace {
// Runs one top-level event; closed forms are destroyed once no handler is running.
template <typename F>
void dispatch(Form& form, F&& body, bool clock = false) {
  Game& g = form.game();
  // Both depths rise and the form is pushed before the body runs. A dispatch nested inside a
  // handler therefore sees the outer one still counted.
  ++g.eventDepth;
  ++g.handlerDepth;
  g.running.push_back({&form, clock});
  try {
    body();
  } catch (...) {
    g.running.pop_back();
    --g.handlerDepth;
    --g.eventDepth;
    throw;
  }
  g.running.pop_back();
  --g.handlerDepth;
  // Only the outermost dispatch, which brings eventDepth back to 0, reaps closed forms. A form
  // unloaded inside a handler is therefore not destroyed while a frame above still uses it.
  if (--g.eventDepth == 0) g.reapClosedForms();
}
}  // namespace

void userClick(Form& form, const std::string& control, int button) {
  dispatch(form, [&] {
    Control& c = form.ctl(control);
    // A disabled control gets neither the state change nor any event.
    if (!c.enabled) return;
    if (c.kind == Kind::Check) {
      // Any value other than 1 becomes 1, and 1 becomes 0.
      c.value = c.value == 1 ? 0 : 1;
    } else if (c.kind == Kind::Option) {
      // Every option button with the same parent is cleared, c included, before c is set, so c
      // ends as the only one of its group at 1.
      for (const auto& name : form.controlOrder()) {
        Control& other = form.ctl(name);
        if (other.kind == Kind::Option && other.parent == c.parent) other.value = 0;
      }
      c.value = 1;
    }
    EventArgs args;
    args.button = button;
    // A right click (button 2) fires MouseDown and MouseUp with no Click. Any other button number
    // fires all three in press order.
    if (button == 2) {
      form.fire(control, Event::MouseDown, args);
      form.fire(control, Event::MouseUp, args);
      return;
    }
    form.fire(control, Event::MouseDown, args);
    form.fire(control, Event::Click, args);
    form.fire(control, Event::MouseUp, args);
  });
}

void userDblClick(Form& form, const std::string& control) {
  dispatch(form, [&] {
    if (!form.ctl(control).enabled) return;
    form.fire(control, Event::DblClick);
  });
}

void userSelect(Form& form, const std::string& control, int index) {
  dispatch(form, [&] {
    Control& c = form.ctl(control);
    // An index outside the items changes nothing and fires nothing. With 3 items, for example,
    // index 3 or -1 returns at once.
    if (index < 0 || index >= static_cast<int>(c.items.size())) return;
    c.listIndex = index;
    if (c.kind == Kind::Combo) c.text = c.items[static_cast<size_t>(index)];
    form.fire(control, Event::Click);
  });
}

void userType(Form& form, const std::string& control, const std::string& text) {
  dispatch(form, [&] {
    Control& c = form.ctl(control);
    // The text is set and Change fires even for a disabled control, and even when the text is
    // unchanged.
    c.text = text;
    form.fire(control, Event::Change);
  });
}

void userDrop(Form& form, const std::string& control, const std::vector<std::string>& files) {
  dispatch(form, [&] {
    EventArgs args;
    args.files = files;
    form.fire(control, Event::DragDrop, args);
  });
}

void userKey(Form& form, int key) {
  dispatch(form, [&] {
    EventArgs args;
    args.key = key;
    // Keys go to the form itself, not to the control that has the focus.
    form.fire(form.me(), Event::KeyPress, args);
  });
}

bool userClose(Form& form) {
  bool closed = false;
  // closed takes Game::unload's answer. If unload throws, closed stays false and the exception
  // passes out through dispatch.
  dispatch(form, [&] { closed = form.game().unload(form); });
  return closed;
}

bool userTimer(Form& form, const std::string& timer) {
  bool ran = false;
  // The true marks this entry on Game::running as a timer tick.
  dispatch(
      form, [&] { ran = form.fireTimer(timer); }, true);
  return ran;
}

std::vector<std::string> tabOrder(Form& form) {
  struct Stop {
    std::string name;
    int left, top, height;
  };
  std::vector<Stop> stops;
  // Controls are visited in controlOrder, so the stable sorts below keep that order among equal
  // positions.
  for (const auto& name : form.controlOrder()) {
    const Control& c = form.ctl(name);
    switch (c.kind) {
      case Kind::Button:
      case Kind::Option:
      case Kind::Check:
      case Kind::TextBox:
      case Kind::Combo:
      case Kind::DriveList:
      case Kind::List:
      case Kind::DirList:
      case Kind::FileList:
      case Kind::Grid:
        break;
      default:
        continue;
    }
    // Its place in the window: its containers' places added (a loop of them ends the walk).
    Stop stop{name, c.left, c.top, c.height};
    // Offsets are summed up the parent chain until the chain reaches the form itself or no
    // container. The cap of 64 steps stops a cycle of parents from looping forever.
    const Control* in = form.find(c.parent);
    for (std::size_t depth = 0; in != nullptr && in != &form.me() && depth < 64; ++depth) {
      stop.left += in->left;
      stop.top += in->top;
      in = form.find(in->parent);
    }
    stops.push_back(std::move(stop));
  }
  // Stops are sorted by top. A row begins at the first unplaced stop and takes each following stop
  // whose top lies above that stop's top plus half its height. A first stop at top 100 with height
  // 300 takes tops up to 249, and a stop at 250 starts the next row.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return a.top < b.top; });
  std::vector<std::string> order;
  for (std::size_t row = 0; row < stops.size();) {
    std::size_t end = row + 1;
    while (end < stops.size() && stops[end].top < stops[row].top + stops[row].height / 2) ++end;
    const auto first = stops.begin() + static_cast<std::ptrdiff_t>(row);
    // Within a row, stops are sorted by left and keep their top order where lefts are equal.
    std::stable_sort(first, stops.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Stop& a, const Stop& b) { return a.left < b.left; });
    for (std::size_t i = row; i < end; ++i) order.push_back(stops[i].name);
    row = end;
  }
  return order;
}

std::string nextOption(Form& form, const std::string& option, int step) {
  const Control& from = form.ctl(option);
  std::vector<const Control*> group;
  for (const auto& name : form.controlOrder()) {
    const Control& c = form.ctl(name);
    if (c.kind == Kind::Option && c.parent == from.parent && c.visible && c.enabled)
      group.push_back(&c);
  }
  std::stable_sort(group.begin(), group.end(), [](const Control* a, const Control* b) {
    return a->top != b->top ? a->top < b->top : a->left < b->left;
  });
  const auto at = std::find(group.begin(), group.end(), &from);
  // An option that is not in the group, being hidden or disabled itself, gives an empty name. So
  // does an option alone in its group.
  if (at == group.end() || group.size() < 2) return {};
  const auto count = static_cast<std::ptrdiff_t>(group.size());
  // The double modulo keeps negative steps in range. From index 0 of 3 with step -1, ((0 - 1) % 3
  // + 3) % 3 = 2, the last one.
  return group[static_cast<std::size_t>(((at - group.begin() + step) % count + count) % count)]
      ->name;
}

void runViewAction(Form& form, int& depth, const std::function<void(Form&)>& action) {
  // guarded reports the action's errors instead of throwing them, under the form's name plus
  // "/View ". After an ordinary failure the decrement still runs.
  ++depth;
  guarded(form.game(), form.name() + "/View ", [&] { action(form); });
  --depth;
}

}  // namespace myu
