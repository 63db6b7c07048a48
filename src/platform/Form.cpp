/*
 * Keeps a form's controls, event handlers and timers as plain data that views and scripts reach by
 * name. Controls live in a map keyed by name, with a separate list that records the order they
 * were first added; arrays hold pointers into that map, which stay valid because map entries never
 * move. Handlers are keyed by "base.Event", so every element of a control array shares its array's
 * handler. Timers are owned through unique pointers so the references handed out by addTimer
 * survive later additions.
 */
#include "platform/Form.h"

#include <algorithm>
#include <iterator>

#include "platform/VbError.h"

namespace myu {
namespace {
// The word becomes the second half of a handler key ("Command5.Click"); a value outside the listed
// events gives "", so its key ends in a bare dot.
const char* eventName(Event e) {
  switch (e) {
    case Event::Click:
      return "Click";
    case Event::DblClick:
      return "DblClick";
    case Event::Change:
      return "Change";
    case Event::KeyPress:
      return "KeyPress";
    case Event::MouseDown:
      return "MouseDown";
    case Event::MouseUp:
      return "MouseUp";
    case Event::DragDrop:
      return "DragDrop";
  }
  return "";
}

// Indexed by the Kind value, so the order must match the enum; the static_assert below catches
// only a difference in count.
constexpr std::string_view kKindNames[] = {
    "Window", "Button", "Label", "TextBox",   "Picture", "Image",    "Option", "Check", "Combo",
    "List",   "Frame",  "Menu",  "DriveList", "DirList", "FileList", "Grid",   "Chart"};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(Kind::Chart) + 1,
              "a name for every kind");

// "fldMENU" and 2 give "fldMENU(2)", the name each array element is stored under.
std::string elementName(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}
}  // namespace

std::string_view kindName(Kind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A value past Chart gives an empty view rather than reading beyond the table.
  return i < std::size(kKindNames) ? kKindNames[i] : std::string_view();
}

Control& place(Control& c, int left, int top, int width, int height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

Control& ControlArray::operator[](int index) const {
  // With first_ 1 and ten elements, indices 1 to 10 are valid; 0 and 11 raise error 9.
  if (index < first_ || index - first_ >= size()) raise(err::kSubscript);
  return *elements_[static_cast<std::size_t>(index - first_)];
}

std::pair<std::string, int> splitControlName(const std::string& name) {
  auto open = name.find('(');
  // Only a name ending in ')' with digits between the parentheses splits; "a(b)" or "a(1" stay
  // whole with -1.
  if (open == std::string::npos || name.back() != ')') return {name, -1};
  int index = 0;
  for (size_t i = open + 1; i + 1 < name.size(); ++i) {
    char c = name[i];
    if (c < '0' || c > '9') return {name, -1};
    index = index * 10 + (c - '0');
    // An index above 100000 makes the whole name count as plain.
    if (index > 100000) return {name, -1};
  }
  return {name.substr(0, open), index};
}

Form::Form(Game& game, std::string name) : game_(game), name_(std::move(name)) {
  // Me is added first, so it heads the creation order; it starts hidden until the game shows the
  // form.
  me_ = &add(Kind::Window, "Me");
  me_->caption = "ミュルカ";
  me_->visible = false;
}

Form::~Form() = default;

Control& Form::addControl(Kind kind, const std::string& name, const std::string& parent) {
  // Adding a name that exists keeps its place in the order and its other fields, and only resets
  // name, kind and parent.
  auto [it, fresh] = controls_.try_emplace(name);
  if (fresh) order_.push_back(name);
  it->second.name = name;
  it->second.kind = kind;
  it->second.parent = parent;
  return it->second;
}

Control& Form::add(Kind kind, const std::string& name) {
  return addControl(kind, name, "");
}

Control& Form::add(Kind kind, const std::string& name, const Control& parent) {
  return addControl(kind, name, parent.name);
}

ControlArray Form::addArrayOf(Kind kind, const std::string& name, int count,
                              const std::string& parent, int first) {
  std::vector<Control*> elements;
  // A negative count makes no elements; the max only keeps reserve from receiving a huge unsigned
  // size.
  elements.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    elements.push_back(&addControl(kind, elementName(name, first + i), parent));
  return ControlArray(name, std::move(elements), first);
}

ControlArray Form::addArray(Kind kind, const std::string& name, int count, int first) {
  return addArrayOf(kind, name, count, "", first);
}

ControlArray Form::addArray(Kind kind, const std::string& name, int count, const Control& parent,
                            int first) {
  return addArrayOf(kind, name, count, parent.name, first);
}

ControlArray Form::addArrayInOrder(Kind kind, const std::string& name,
                                   const std::vector<int>& order, const Control& parent) {
  const int count = static_cast<int>(order.size());
  // Slots are filled by index, so element i of the array is name(i) whatever the creation order:
  // {0, 2, 1} adds name(0), name(2), name(1) but array[1] is still name(1). A duplicate or
  // out-of-range index raises only after the earlier elements were already added.
  std::vector<Control*> elements(order.size(), nullptr);
  for (int index : order) {
    if (index < 0 || index >= count || elements[static_cast<std::size_t>(index)] != nullptr)
      raise(err::kSubscript);
    elements[static_cast<std::size_t>(index)] =
        &addControl(kind, elementName(name, index), parent.name);
  }
  return ControlArray(name, std::move(elements), 0);
}

Control* Form::find(const std::string& name) {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : &it->second;
}

const Control* Form::find(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : &it->second;
}

std::vector<Form::ViewPlace> Form::viewOrder() const {
  std::vector<ViewPlace> placed;
  std::vector<std::string> pending = order_;
  std::vector<std::string> made;
  const auto isMade = [&](const std::string& name) {
    return std::find(made.begin(), made.end(), name) != made.end();
  };
  bool progress = true;
  // Each pass places every control whose container is already placed and defers the rest; a pass
  // that places nothing ends the loop, so a loop of containers (or anything inside one) never
  // appears.
  while (!pending.empty() && progress) {
    progress = false;
    std::vector<std::string> later;
    for (const std::string& name : pending) {
      const Control& c = controls_.at(name);
      // Me and menus are dropped in the first pass and never deferred.
      if (name == "Me" || c.kind == Kind::Menu) continue;
      std::string container;
      if (!c.parent.empty() && c.parent != "Me") {
        auto it = controls_.find(c.parent);
        // A missing container, or a menu, leaves the control placed directly on the window with
        // container "".
        if (it != controls_.end() && it->second.kind != Kind::Menu) {
          if (!isMade(c.parent)) {
            later.push_back(name);
            continue;
          }
          container = c.parent;
        }
      }
      placed.push_back({name, container});
      made.push_back(name);
      progress = true;
    }
    pending = std::move(later);
  }
  return placed;
}

Control& Form::ctl(const std::string& name) {
  Control* c = find(name);
  if (c == nullptr) raise(err::kSubscript);
  return *c;
}

Control& Form::ctl(const std::string& name, int index) {
  return ctl(elementName(name, index));
}

void Form::on(const Control& control, Event event, Handler handler) {
  on(control.name, event, std::move(handler));
}

void Form::on(const ControlArray& array, Event event, Handler handler) {
  on(array.name(), event, std::move(handler));
}

void Form::on(const std::string& control, Event event, Handler handler) {
  // A second handler for the same control and event replaces the first.
  handlers_[control + "." + eventName(event)] = std::move(handler);
}

bool Form::hasHandler(const std::string& control, Event event) const {
  auto [base, index] = splitControlName(control);
  return handlers_.contains(base + "." + eventName(event));
}

bool Form::fire(const std::string& control, Event event, EventArgs args) {
  auto [base, index] = splitControlName(control);
  auto it = handlers_.find(base + "." + eventName(event));
  if (it == handlers_.end()) return false;
  // An index the caller already set is kept; otherwise the element's own index (or -1) is passed
  // on.
  if (args.index < 0) args.index = index;
  Handler h = it->second;  // the handler may replace itself
  h(args);
  return true;
}

bool Form::fire(const Control& control, Event event, EventArgs args) {
  return fire(control.name, event, std::move(args));
}

Form::Timer& Form::addTimer(const std::string& name, int interval, std::function<void()> tick) {
  auto t = std::make_unique<Timer>();
  t->name = name;
  t->interval = interval;
  t->tick = std::move(tick);
  timers_.push_back(std::move(t));
  return *timers_.back();
}

Form::Timer* Form::timer(const std::string& name) {
  for (auto& t : timers_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<Form::Timer*> Form::timers() {
  std::vector<Timer*> out;
  for (auto& t : timers_) out.push_back(t.get());
  return out;
}

bool Form::fireTimer(const std::string& name) {
  Timer* t = timer(name);
  // A closed form and a disabled timer never tick, and the running flag refuses a tick started
  // from inside another.
  if (t == nullptr || !t->enabled || t->running || closed) return false;
  t->running = true;
  struct Reset {
    Timer* t;
    // Clears the flag even when the tick throws, so the timer does not stay blocked.
    ~Reset() { t->running = false; }
  } reset{t};
  t->tick();
  return true;
}

}  // namespace myu
