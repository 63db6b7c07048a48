// The order in which a view makes the windows of a form's controls.
#include <gtest/gtest.h>

#include "platform/Form.h"
#include "support/TestGame.h"

namespace myu {
namespace {

TEST(FormViewOrderTest, ContainersComeFirstMenusAndLoopsAreLeftOut) {
  test::TestGame t;
  Form f(t.game(), "frmProbe");
  Control& frame1 = f.add(Kind::Frame, "Frame1");
  f.add(Kind::Label, "Label1", frame1);
  Control& menu = f.add(Kind::Menu, "mnuTop");
  f.add(Kind::Menu, "mnuItem", menu);
  f.add(Kind::TextBox, "Text1", menu);  // a menu holds nothing a view shows: it lies in the window
  f.add(Kind::Frame, "Frame2");
  f.add(Kind::Frame, "Frame3").parent = "Frame4";
  f.add(Kind::Frame, "Frame4").parent = "Frame3";
  f.add(Kind::Button, "Command1", f.ctl("Frame3"));
  frame1.parent = "Frame2";  // moved into a container added after it

  std::vector<std::string> order;
  for (const Form::ViewPlace& p : f.viewOrder()) order.push_back(p.name + " in " + p.container);
  EXPECT_EQ(order, (std::vector<std::string>{"Text1 in ", "Frame2 in ", "Frame1 in Frame2",
                                             "Label1 in Frame1"}));
}

}  // namespace
}  // namespace myu
