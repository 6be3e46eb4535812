#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlPanel.h"
#include "qoWinDropList.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

// An element that takes what the test says and notes what reached it.
class Probe : public qoCtrl {
public:
  // The press and the release are always taken, while the answers to moves, wheel steps, texts and
  // commands come from the fields below and start as "not taken".
  int onMouseDown(qoCtrlEvent*) override {
    calls.push_back("down");
    return 1;
  }
  int onMouseMove(qoCtrlEvent*) override {
    calls.push_back("move");
    return takeMove;
  }
  int onMouseUp(qoCtrlEvent*) override {
    calls.push_back("up");
    return 1;
  }
  int scrollTo(int v) override {
    calls.push_back("scroll " + std::to_string(v));
    return takeScroll;
  }
  int onCommandText(int a, int b, qoStr text) override {
    calls.push_back(fmtText(a, b, text));
    return takeText;
  }
  bool onCommand(int source, unsigned command, int code) override {
    calls.push_back("command " + std::to_string(source) + " " + std::to_string(command) + " " +
                    std::to_string(code));
    return takeCommand;
  }
  // Gives text calls the same "text 4 5 t" form wherever they are noted.
  static std::string fmtText(int a, int b, qoStr text) {
    return "text " + std::to_string(a) + " " + std::to_string(b) + " " + text.text();
  }
  Calls calls;
  int takeMove = 0, takeScroll = 0, takeText = 0;
  bool takeCommand = false;
};

// The in-place editor calls a panel makes on its window, noted.
class EditWin : public qoWin {
public:
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr face,
                     int points) override {
    char line[200];
    // snprintf cuts the line at the buffer's size. The Japanese face name is noted as "PGothic",
    // which keeps the expected lines in plain ASCII; another face would appear under its own name.
    snprintf(line, sizeof line, "edit %d %d %d %d %d '%s' %s %d", id, x, y, w, h, text.text(),
             face == "ＭＳ Ｐゴシック" ? "PGothic" : face.text(), points);
    calls.push_back(line);
    return true;
  }
  bool beginTextEditFlagged(int id, int x, int y, int w, int h, qoStr text, bool flag,
                            qoStr face, int points) override {
    char line[200];
    // The word "flagged" and the extra number behind the text show which of the two editor calls
    // the panel chose.
    snprintf(line, sizeof line, "flagged %d %d %d %d %d '%s' %d %s %d", id, x, y, w, h,
             text.text(), flag, face == "ＭＳ Ｐゴシック" ? "PGothic" : face.text(), points);
    calls.push_back(line);
    return true;
  }
  Calls calls;
};

// Stands in for the drop list and opens nothing; "select" and "at" tell the two ways of opening
// apart.
class DropLog : public qoWinDropList {
public:
  bool openSelectingValue(qoWin* anchor, qoWin* target, int id, const qoRect& r,
                          qoStr value) override {
    char line[200];
    // The first two numbers are 1 if anchor and target are the expected window. The rectangle's
    // height is left out here and noted only by openAt.
    snprintf(line, sizeof line, "select %d %d %d %d %d %d '%s'", anchor == expected,
             target == expected, id, r.x, r.y, r.width, value.text());
    calls.push_back(line);
    return true;
  }
  bool openAt(qoWin* anchor, qoWin* target, int id, const qoRect& r) override {
    char line[200];
    snprintf(line, sizeof line, "at %d %d %d %d %d %d %d", anchor == expected,
             target == expected, id, r.x, r.y, r.width, r.height);
    calls.push_back(line);
    return true;
  }
  qoWin* expected = nullptr;
  Calls calls;
};

// A label-like element with a text for the edit helpers.
class Field : public qoCtrl {
public:
  // Differs from the "given" text of the tests, so a record shows whether a helper used the
  // element's text or its argument.
  qoStr text() override { return "own"; }
};

TEST(qoCtrlPanel, StartsAsKind0WithEmptyGroup) {
  qoCtrlPanel p;
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.group.count(), 0);
  EXPECT_EQ(p.spare[0], 0);
  EXPECT_EQ(p.spare[1], 0);
  EXPECT_EQ(p.spare[2], 0);
}

TEST(qoCtrlPanel, CommandsTextsAndWheelGoToTheGroupUntilTaken) {
  qoCtrlPanel p;
  Probe a, b;
  p.group.add(&a);
  p.group.add(&b);
  // Only the second element takes anything. The first one answers "not taken" and so must not stop
  // the call, and the panel's answer is the one from b.
  b.takeCommand = true;
  b.takeText = 1;
  b.takeScroll = 1;
  EXPECT_TRUE(p.onCommand(1, 2, 3));
  EXPECT_EQ(p.onCommandText(4, 5, "t"), 1);
  EXPECT_EQ(p.scrollTo(-2), 1);
  EXPECT_EQ(a.calls, (Calls{"command 1 2 3", "text 4 5 t", "scroll -2"}));
  EXPECT_EQ(b.calls, a.calls);
  b.takeCommand = false;
  b.takeText = 0;
  b.takeScroll = 0;
  // With nobody taking the call the panel answers false or 0, so its caller can offer it
  // elsewhere.
  EXPECT_FALSE(p.onCommand(1, 2, 3));
  EXPECT_EQ(p.onCommandText(4, 5, "t"), 0);
  EXPECT_EQ(p.scrollTo(1), 0);
}

TEST(qoCtrlPanel, PressDragCarriesMovesAndTheReleaseToItsElement) {
  PostBox box;
  qoCtrlEvent e;
  pointAt(e, box, qoCtrlEvent::kPress, 1, 1);
  qoCtrlPanel p;
  // This element is never added to the group, so whatever reaches it comes through the drag alone.
  Probe a;
  EXPECT_EQ(p.onMouseMove(&e), 0);  // nothing to move
  EXPECT_NE(p.startPressDrag(&e, &a), nullptr);
  EXPECT_EQ(box.captures, 1);
  // The running drag claims the move for the panel, even though the expected calls hold only the
  // press and the release.
  EXPECT_EQ(p.onMouseMove(&e), 1);
  EXPECT_EQ(p.onMouseUp(&e), 1);
  EXPECT_EQ(box.releases, 1);
  EXPECT_EQ(p.onMouseUp(&e), 0);  // the drag is over
  EXPECT_EQ(a.calls, (Calls{"down", "up"}));
}

TEST(qoCtrlPanel, ReleasePressesEndsTheGroupsDrags) {
  PostBox box;
  qoCtrlEvent e;
  pointAt(e, box, qoCtrlEvent::kPress, 1, 1);
  qoCtrlPanel p;
  Probe a;
  ASSERT_NE(p.startPressDrag(&e, &a), nullptr);
  // Ending the drags early sends the element its "up" and gives the capture back, so it isn't left
  // pressed. The real release that follows finds no drag, and the element gets no second "up".
  EXPECT_TRUE(p.releasePresses());
  EXPECT_EQ(box.releases, 1);
  EXPECT_EQ(p.group.drags.count(), 0);
  EXPECT_EQ(p.onMouseUp(&e), 0);  // the late release finds nothing
  EXPECT_EQ(a.calls, (Calls{"down", "up"}));
}

TEST(qoCtrlPanel, MoveIsOfferedToTheElementsFirst) {
  qoCtrlEvent e;
  qoCtrlPanel p;
  Probe a;
  a.takeMove = 1;
  p.group.add(&a);
  // No drag is running here; the answer 1 comes from the group's element, which had its chance at
  // the move first.
  EXPECT_EQ(p.onMouseMove(&e), 1);
  EXPECT_EQ(a.calls, (Calls{"move"}));
}

TEST(qoCtrlPanel, LayoutArranges) {
  class Arranged : public qoCtrlPanel {
  public:
    bool arrange() override {
      ++count;
      return false;
    }
    int count = 0;
  } p;
  // Setting the bounds arranges too, and both calls hand back what arrange() answers. The override
  // says false because the default is true, so the result can only be its own.
  EXPECT_FALSE(p.setBounds(0, 0, 10, 10));
  EXPECT_FALSE(p.layout());
  EXPECT_EQ(p.count, 2);
  qoCtrlPanel plain;
  EXPECT_TRUE(plain.layout());
}

TEST(qoCtrlPanel, EditHelpersOpenTheWindowsEditorOverTheElement) {
  EditWin win;
  qoCtrlPanel p;
  Field f;
  f.setBounds(5, 6, 70, 18);
  // The element's id 21 must appear only for helpers that take no id; an id passed in, such as 8,
  // 9 or 10, goes before it.
  f.setId(21);
  // The element is read-only, and the record of the flagged editor carries the flag as 1.
  f.setReadOnly(true);
  qoRect r;
  r.set(1, 2, 3, 4);
  EXPECT_TRUE(p.editInRect(&win, 7, r, "given"));
  EXPECT_TRUE(p.editElementWithId(&win, 8, &f, "given"));
  EXPECT_TRUE(p.editElementOwnTextWithId(&win, 9, &f));
  EXPECT_TRUE(p.editElementText(&win, &f, "given"));
  EXPECT_TRUE(p.editElement(&win, &f));
  EXPECT_TRUE(p.editElementFlagged(&win, 10, &f));
  EXPECT_EQ(win.calls, (Calls{
                           "edit 7 1 2 3 4 'given' PGothic 10",
                           "edit 8 5 6 70 18 'given' PGothic 10",
                           "edit 9 5 6 70 18 'own' PGothic 10",
                           "edit 21 5 6 70 18 'given' PGothic 10",
                           "edit 21 5 6 70 18 'own' PGothic 10",
                           "flagged 10 5 6 70 18 'own' 1 PGothic 10",
                       }));
}

TEST(qoCtrlPanel, EditHelpersRefuseMissingWindowOrElement) {
  EditWin win;
  qoCtrlPanel p;
  Field f;
  qoRect r;
  // Each helper is refused for a missing window or a missing element, and the empty call list
  // shows that the check comes before the editor is requested.
  EXPECT_FALSE(p.editInRect(nullptr, 1, r, "x"));
  EXPECT_FALSE(p.editElementWithId(&win, 1, nullptr, "x"));
  EXPECT_FALSE(p.editElementOwnTextWithId(nullptr, 1, &f));
  EXPECT_FALSE(p.editElementText(&win, nullptr, "x"));
  EXPECT_FALSE(p.editElement(&win, nullptr));
  EXPECT_FALSE(p.editElementFlagged(nullptr, 1, &f));
  EXPECT_TRUE(win.calls.empty());
}

TEST(qoCtrlPanel, DropListHelpersOpenWithTheWindowAsAnchorAndTarget) {
  EditWin win;
  DropLog list;
  list.expected = &win;
  qoCtrlPanel p;
  Field f;
  f.setBounds(5, 6, 70, 18);
  f.setId(21);
  qoRect r;
  r.set(1, 2, 3, 4);
  // The number is turned into text, '-12', and the list opens with that value selected. Opening at
  // an element without a value goes through openAt instead.
  EXPECT_TRUE(p.openDropListForNumber(&win, &list, 7, r, -12));
  EXPECT_TRUE(p.openDropListForElement(&win, &list, &f, 3));
  EXPECT_TRUE(p.openDropListAtElement(&win, &list, &f));
  // The three refusals cover a missing window, list and element; none of them adds a line to the
  // calls compared below.
  EXPECT_FALSE(p.openDropListForNumber(nullptr, &list, 7, r, 1));
  EXPECT_FALSE(p.openDropListForElement(&win, nullptr, &f, 1));
  EXPECT_FALSE(p.openDropListAtElement(&win, &list, nullptr));
  EXPECT_EQ(list.calls, (Calls{"select 1 1 7 1 2 3 '-12'", "select 1 1 21 5 6 70 '3'",
                               "at 1 1 21 5 6 70 18"}));
}

TEST(qoCtrlPanel, DrawPanelFrameRoundsTheOwnRect) {
  DrawLog log;
  qoCtrlPanel p;
  p.setBounds(3, 4, 50, 60);
  // The frame uses the panel's own bounds, so the caller passes only surface and colour; a null
  // surface is refused.
  EXPECT_TRUE(p.drawPanelFrame(&log, 0xA00005));
  EXPECT_EQ(log.calls, (Calls{"roundFrame 3 4 50 60 c5 0"}));
  EXPECT_FALSE(p.drawPanelFrame(nullptr, 0));
}

TEST(qoCtrlPanel, HooksAnswerTheirDefaults) {
  // Overrides a single hook with the opposite of its default, which shows that forwardSpareHook4
  // goes through the virtual call and returns its answer unchanged.
  class Panel : public qoCtrlPanel {
  public:
    bool spareHook4() override {
      ++hook4;
      return false;
    }
    int hook4 = 0;
  } p;
  qoCtrlPanel plain;
  EXPECT_FALSE(plain.spareQuery(1, 2));
  EXPECT_TRUE(plain.spareHook1());
  EXPECT_TRUE(plain.spareHook2());
  EXPECT_TRUE(plain.spareHook3());
  EXPECT_TRUE(plain.spareHook4());
  EXPECT_TRUE(plain.spareNotify(1));
  EXPECT_TRUE(plain.arrange());
  EXPECT_TRUE(plain.spareNotify2(1));
  EXPECT_TRUE(plain.spareHook5());
  EXPECT_TRUE(plain.forwardSpareHook4());
  EXPECT_TRUE(plain.spareHook6());
  EXPECT_FALSE(p.forwardSpareHook4());
  EXPECT_EQ(p.hook4, 1);
}

}  // namespace
