// The tool panel base: controls made once and laid out in rows, changes
// reaching onControl, the choice list and the custom control.
#include "qoToolPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "qoItemLabel.h"
#include "qoToolButton.h"
#include "qoToolChoice.h"
#include "qoToolControl.h"
#include "qoToolPanelSet.h"

namespace {

// A control that takes clicks in its left half and remembers the point.
class HalfControl : public qoToolControl {
public:
  bool clickAt(int x, int y) override {
    lastX = x;
    lastY = y;
    if (x >= size.width / 2) return false;
    return report();
  }
  int lastX = -1;
  int lastY = -1;
};

// A panel with one of each control:
//   row 1: control 0 (100 x 40), button 1 (60)
//   row 2 (after a gap of 6): label (40), choice 2 (50 x 20)
class SamplePanel : public qoToolPanel {
public:
  SamplePanel() { setDescriptor("t", "tip", 4, 3, 3); }
  bool createControls() override {
    ++made;
    control = static_cast<HalfControl*>(addControl(0, 100, 40, new HalfControl()));
    button = addButton(1, 60, new qoToolButton("b"));
    startRow();
    addGap(6);
    label = addLabel("l", 40);
    choice = static_cast<qoToolChoice*>(addControl(2, 50, 20, new qoToolChoice()));
    return true;
  }
  bool onControl(int id) override {
    seen.push_back(id);
    return true;
  }
  int made = 0;
  std::vector<int> seen;
  HalfControl* control = nullptr;
  qoToolButton* button = nullptr;
  qoFrameItem* label = nullptr;
  qoToolChoice* choice = nullptr;
};

TEST(qoToolPanel, DescriptorFillsTitleTooltipPlaceIconAndGroup) {
  SamplePanel panel;
  EXPECT_EQ(panel.title, "t");
  EXPECT_EQ(panel.tooltip, "tip");
  EXPECT_EQ(panel.order, 4);
  EXPECT_EQ(panel.iconIndex, 3);
  EXPECT_EQ(panel.groupId, 3);
  // The panel set collects it by its third number.
  qoToolPanelSet set;
  set.panels.append(&panel);
  qoPtrList<qoFrameGroup*> out;
  set.collectGroup(out, 3);
  EXPECT_EQ(out.count(), 1);
  set.collectGroup(out, 4);
  EXPECT_EQ(out.count(), 0);
}

// Given a panel in layout mode 1 (gap 4), the controls go left to right 4
// apart, a new row starts under the tallest control and the gap adds to it.
TEST(qoToolPanel, ControlsAreLaidOutInRows) {
  SamplePanel panel;
  ASSERT_TRUE(panel.layout());
  ASSERT_EQ(panel.children.count(), 4);
  struct Expect {
    qoFrameItem* item;
    int id, x, y, w, h;
  } rows[] = {
      {panel.control, 0, 4, 4, 100, 40},
      {panel.button, 1, 108, 4, 60, 20},
      {panel.label, -1, 4, 50, 40, 20},
      {panel.choice, 2, 48, 50, 50, 20},
  };
  for (const Expect& e : rows) {
    ASSERT_NE(e.item, nullptr);
    EXPECT_EQ(e.item->id, e.id);
    EXPECT_EQ(e.item->offset.x, e.x) << e.id;
    EXPECT_EQ(e.item->offset.y, e.y) << e.id;
    EXPECT_EQ(e.item->requestedSize.width, e.w) << e.id;
    EXPECT_EQ(e.item->requestedSize.height, e.h) << e.id;
    EXPECT_EQ(e.item->parent, &panel);
    EXPECT_TRUE(e.item->groupOwned);
  }
  EXPECT_EQ(static_cast<qoItemLabel*>(panel.label)->text, "l");
  // 168 + gap 4 + margins 2 x 2; 70 + 4 + 4 + title band 24.
  EXPECT_EQ(panel.extentWidth, 176);
  EXPECT_EQ(panel.extentHeight, 102);
}

// The controls keep their state over later layouts: they are made once.
TEST(qoToolPanel, ControlsAreMadeOnceAndKept) {
  SamplePanel panel;
  panel.layout();
  panel.choice->addEntry("x", 5);
  panel.choice->selectValue(5);
  qoFrameItem* first = panel.children.get(0);
  // The frame presets the extent before each layout; the measured one
  // comes back.
  panel.extentWidth = 0;
  panel.extentHeight = 0;
  panel.layout();
  EXPECT_EQ(panel.extentWidth, 176);
  EXPECT_EQ(panel.extentHeight, 102);
  EXPECT_EQ(panel.made, 1);
  EXPECT_EQ(panel.children.count(), 4);
  EXPECT_EQ(panel.children.get(0), first);
  EXPECT_EQ(panel.choice->selectedValue(), 5);
  EXPECT_TRUE(panel.laidOut);
}

TEST(qoToolPanel, ClicksEditsAndChoicesReachOnControlDragsDoNot) {
  SamplePanel panel;
  panel.layout();
  EXPECT_TRUE(panel.onChildChanged(1, 0, 0));
  EXPECT_TRUE(panel.onChildChanged(2, 201, 3));
  EXPECT_TRUE(panel.onChildChanged(2, 3, 0));
  EXPECT_FALSE(panel.onChildChanged(2, 2, 0));
  EXPECT_EQ(panel.seen, (std::vector<int>{1, 2, 2}));
}

TEST(qoToolPanel, EnableControlSetsTheDisabledFlagById) {
  SamplePanel panel;
  panel.layout();
  EXPECT_TRUE(panel.enableControl(1, false));
  EXPECT_TRUE(panel.button->disabled);
  EXPECT_FALSE(panel.control->disabled);
  panel.enableControl(1, true);
  EXPECT_FALSE(panel.button->disabled);
  EXPECT_EQ(panel.buttonById(1), panel.button);
  EXPECT_EQ(panel.buttonById(0), nullptr);  // a control, not a button
  EXPECT_EQ(panel.buttonById(9), nullptr);
}

TEST(qoToolPanel, NullControlIsRefused) {
  SamplePanel panel;
  EXPECT_EQ(panel.addControl(5, 10, 10, nullptr), nullptr);
  EXPECT_EQ(panel.addButton(5, 10, nullptr), nullptr);
  EXPECT_EQ(panel.children.count(), 0);
}

// A custom control gets the point relative to its corner, reports its id
// when it takes the click, and takes nothing while disabled.
TEST(qoToolControl, ClickIsRelativeAndReportsToThePanel) {
  SamplePanel panel;
  panel.layout();
  HalfControl* c = panel.control;
  c->applyRect();
  EXPECT_TRUE(c->dispatchPointer(2, 10, 7, 1, 0));
  EXPECT_EQ(c->lastX, 10);
  EXPECT_EQ(c->lastY, 7);
  EXPECT_EQ(panel.seen, (std::vector<int>{0}));
  EXPECT_FALSE(c->dispatchPointer(2, 80, 7, 1, 0));  // right half: not taken
  c->disabled = true;
  c->lastX = -1;
  EXPECT_FALSE(c->dispatchPointer(2, 10, 7, 1, 0));
  EXPECT_EQ(c->lastX, -1);
  EXPECT_EQ(panel.seen.size(), 1u);
}

TEST(qoToolControl, ReportWithoutPanelFails) {
  qoToolControl c;
  EXPECT_EQ(c.kind, 20);
  EXPECT_FALSE(c.report());
  EXPECT_FALSE(c.clickAt(0, 0));
}

TEST(qoToolChoice, EntriesSelectByValue) {
  qoToolChoice choice;
  EXPECT_EQ(choice.selectedValue(), -1);  // empty
  choice.addEntry("a", 7);
  choice.addEntry("b", -3);
  choice.addEntry("c", 0);
  EXPECT_EQ(choice.choices.count(), 3);
  EXPECT_EQ(choice.choices.labelAt(1), "b");
  choice.selectValue(-3);
  EXPECT_EQ(choice.selectedValue(), -3);
  EXPECT_EQ(choice.selectedIndex(), 1);
  choice.selectValue(0);
  EXPECT_EQ(choice.selectedValue(), 0);
  // A value no entry has selects the first entry.
  choice.selectValue(99);
  EXPECT_EQ(choice.selectedValue(), 7);
  EXPECT_TRUE(choice.clear());
  EXPECT_EQ(choice.choices.count(), 0);
  EXPECT_EQ(choice.selectedValue(), -1);
}

TEST(qoToolButton, FaceKeepsItsTextAndPressedFlag) {
  qoToolButton button("face");
  EXPECT_EQ(button.text, "face");
  EXPECT_FALSE(button.facePressed);
  EXPECT_EQ(button.kind, 8);
  EXPECT_EQ(button.pressed, 0);
}

}  // namespace
