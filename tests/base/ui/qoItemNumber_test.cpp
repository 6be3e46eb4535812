// The number box item: the knob drag that changes the value by the
// vertical distance, the double click that opens the number editor, its
// value text and its drawing by the skin.
#include "qoItemNumber.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::pump;
using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

class qoItemNumberTest : public ::testing::Test {
protected:
  void SetUp() override {
    number.id = 6;
    place(number, group, frame, 0, 0, 80, 22);
  }
  EditFrame frame;
  ChangeGroup group;
  qoItemNumber number;
};

TEST(qoItemNumber, Defaults) {
  qoItemNumber number;
  EXPECT_EQ(10, number.kind);
  EXPECT_EQ(0, number.value);
  EXPECT_EQ(-100, number.minimum);
  EXPECT_EQ(100, number.maximum);
}

TEST_F(qoItemNumberTest, PressOnTheKnobStartsADrag) {
  number.value = 7;
  EXPECT_TRUE(number.dispatchPointer(2, 23, 9, 1, 0));
  EXPECT_TRUE(frame.captured);
  EXPECT_EQ(9, number.dragStartY);
  EXPECT_EQ(7, number.dragStartValue);
  number.onRelease(23, 9, 1, 0);

  // Right of the knob a press does nothing.
  group.changes.clear();
  EXPECT_FALSE(number.dispatchPointer(2, 24, 9, 1, 0));
  EXPECT_FALSE(frame.captured);
  EXPECT_TRUE(frame.edits.empty());
}

TEST_F(qoItemNumberTest, DoubleClickOnTheNumberOpensTheEditor) {
  EXPECT_FALSE(number.dispatchPointer(1, 23, 5, 1, 0));
  EXPECT_TRUE(frame.edits.empty());
  EXPECT_FALSE(frame.captured);

  EXPECT_TRUE(number.dispatchPointer(1, 24, 5, 1, 0));
  std::vector<std::string> edits = {"editItemAt 6 24 0 56 22"};
  EXPECT_EQ(edits, frame.edits);
}

TEST_F(qoItemNumberTest, RefusedWhileDisabledOrCaptured) {
  number.disabled = true;
  EXPECT_FALSE(number.onClick(5, 5, 1, 0));
  EXPECT_FALSE(number.onPress(30, 5, 1, 0));
  number.disabled = false;
  frame.captured = true;
  EXPECT_FALSE(number.onClick(5, 5, 1, 0));
  EXPECT_FALSE(number.onPress(30, 5, 1, 0));
  EXPECT_TRUE(frame.edits.empty());
}

// Pressed at y = 10 with the value 20 over 0 .. 50: each pixel down adds one.
TEST_F(qoItemNumberTest, DragChangesTheValueByTheDistance) {
  number.minimum = 0;
  number.maximum = 50;
  struct Case {
    int y, value;
  } cases[] = {{10, 20}, {11, 21}, {40, 50}, {41, 50}, {200, 50}, {5, 15}, {-10, 0}, {-100, 0}};
  number.value = 20;
  ASSERT_TRUE(number.onClick(3, 10, 1, 0));
  for (const Case& c : cases) {
    EXPECT_TRUE(number.onMove(3, c.y));
    EXPECT_EQ(c.value, number.value) << c.y;
  }
  EXPECT_TRUE(number.onRelease(3, -100, 1, 0));
  EXPECT_FALSE(frame.captured);
  // One change per move and the end; the press itself reports nothing.
  EXPECT_EQ(9u, group.changes.size());
  EXPECT_EQ("6 2 0", group.changes[0]);
  EXPECT_EQ("6 3 0", group.changes.back());
  EXPECT_FALSE(number.onMove(3, 30));
  EXPECT_EQ(0, number.value);
}

TEST(qoItemNumber, ValueText) {
  qoItemNumber number;
  number.minimum = 0;
  number.maximum = 127;
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"64", 64}, {"127", 127}, {"128", 127}, {"-1", 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(number.setValueText(c.text));
    EXPECT_EQ(c.value, number.value) << c.text;
    EXPECT_EQ(std::to_string(c.value), number.valueText().text());
  }
}

TEST(qoItemNumber, SkinDrawsKnobAndNumberRightAligned) {
  SkinScope skin;
  CallLog d(300, 100);
  qoItemNumber number;
  number.requestedPos.set(10, 20);
  number.requestedSize.set(80, 22);
  number.applyRect();
  struct Case {
    int min, value;
    const char* text;
  } cases[] = {{-100, 5, "+005"}, {-100, -5, "-005"}, {0, 5, "005"}};
  for (const Case& c : cases) {
    number.minimum = c.min;
    number.value = c.value;
    d.log.clear();
    EXPECT_TRUE(number.draw(d, 0, 0));
    std::vector<std::string> texts = d.calls("textAnchored");
    ASSERT_EQ(1u, texts.size());
    // Anchored at the right end (x + width) in the skin's text colour.
    EXPECT_EQ(0u, texts[0].find(format("textAnchored 90 ")));
    EXPECT_NE(std::string::npos, texts[0].find(format(" %s 0x000000 2 5", c.text))) << texts[0];
  }
  d.log.clear();
  number.disabled = true;
  EXPECT_TRUE(number.draw(d, 0, 0));
  EXPECT_NE(std::string::npos,
            d.calls("textAnchored")[0].find(format("0x%06lX 2 5", GetSysColor(COLOR_GRAYTEXT))));
}

// ---- in a control frame window ----

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

class NumberGroup : public ChangeGroup {
public:
  bool buildChildren() override {
    number = new qoItemNumber();
    number->groupOwned = true;
    number->value = 12;
    addChildSized(88, 80, 22, number);
    return true;
  }
  qoItemNumber* number = nullptr;
};

class NumberBuilder : public qoFrameBuilder {
public:
  bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int) override {
    groups.append(group);
    return true;
  }
  qoFrameGroup* group = nullptr;
};

// Given a number box at (6, 30) of a frame window, a double click on the
// number opens the frame's editor over the number with the value, and
// committing the edit writes the number back, kept to the range.
TEST(qoItemNumberInFrame, DoubleClickEditsTheNumber) {
  SkinScope skin;
  qoWin parent;
  parent.style = WS_POPUP;
  parent.storedPosition.set(50, 50);
  parent.storedSize.set(300, 300);
  ASSERT_TRUE(parent.createTopLevel(instance(), SW_SHOWNOACTIVATE));
  NumberGroup group;
  NumberBuilder builder;
  builder.group = &group;
  qoWinCtrFrame frame;
  frame.moveResize(0, 0, 200, 200, false);
  ASSERT_TRUE(frame.createChild(instance(), parent.hwnd, 3));
  frame.setBuilder(&builder, 1);
  pump();
  ASSERT_NE(nullptr, group.number);
  ASSERT_EQ(6, group.number->pos.x);
  ASSERT_EQ(30, group.number->pos.y);

  SendMessageA(frame.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 35));
  pump();
  ASSERT_NE(nullptr, frame.editor.hwnd);
  EXPECT_EQ(group.number, frame.editedItem);
  char text[32] = {0};
  GetWindowTextA(frame.editor.hwnd, text, sizeof text);
  EXPECT_STREQ("12", text);
  RECT r;
  GetWindowRect(frame.editor.hwnd, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(frame.hwnd, &corner);
  EXPECT_EQ(30, corner.x);
  EXPECT_EQ(30, corner.y);
  EXPECT_EQ(56, r.right - r.left);
  EXPECT_EQ(22, r.bottom - r.top);

  SetWindowTextA(frame.editor.hwnd, "250");
  frame.endItemEdit();
  EXPECT_EQ(100, group.number->value);
  std::vector<std::string> told = {"88 3 0"};
  EXPECT_EQ(told, group.changes);

  DestroyWindow(frame.hwnd);
  DestroyWindow(parent.hwnd);
  pump();
}

}  // namespace
