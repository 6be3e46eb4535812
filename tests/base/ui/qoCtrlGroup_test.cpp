/*
 * Checks how a group passes mouse, wheel, key, command and drawing calls to its elements, and who
 * owns what it holds. Recording elements append each offer to one shared log, so a test sets their
 * answers, makes a call on the group and compares the log with the expected order. A press that an
 * element takes leaves a drag in the group, and later moves and the release of that pointer depend
 * on it. The last tests send real messages to a popup window, whose elements report back through
 * posted commands, so the message queue must be pumped before those reports are checked.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "qoCtrl.h"
#include "qoCtrlKindTestUtil.h"
#include "qoCtrlGroup.h"
#include "qoCtrlType26.h"
#include "qoDragOp.h"
#include "qoWin.h"
#include "qoWinTestUtil.h"

namespace {

typedef std::vector<std::string> Log;

// Writes "name:operation" into a shared log for every offer it gets and
// answers what the test set. All elements cover (0, 0, 100, 100) unless the
// test moves them.
class RecElem : public qoCtrl {
public:
  RecElem(const char* name, Log* log) : name(name), log(log) { setBounds(0, 0, 100, 100); }
  ~RecElem() override {
    // The flag is optional; only the ownership tests set it, to see when the element dies.
    if (destroyed) *destroyed = true;
  }

  int onMouseDown(qoCtrlEvent*) override { return rec("down", down); }
  int onMouseMove(qoCtrlEvent*) override { return rec("move", move); }
  int onMouseUp(qoCtrlEvent*) override { return rec("up", up); }
  int scrollTo(int) override { return rec("scroll", scroll); }
  // The bool handlers turn every nonzero answer into true, so an answer of 5 still counts as
  // taken.
  bool onKeyDown(uint8_t) override { return rec("keyDown", keyDown) != 0; }
  bool onKeyUp(uint8_t) override { return rec("keyUp", keyUp) != 0; }
  bool onCommand(int, unsigned, int) override { return rec("command", command) != 0; }
  int onCommandText(int, int, qoStr) override { return rec("text", text); }
  // Logs the position it was handed and never touches the drawing target, which lets a test draw
  // with a null target.
  bool drawAt(qoDraw*, int x, int y, int, int) override {
    log->push_back(name + ":draw " + std::to_string(x) + " " + std::to_string(y));
    return true;
  }

  std::string name;
  Log* log;
  // Zero means the element declines the offer, so an element takes nothing until a test says
  // otherwise.
  int down = 0, move = 0, up = 0, scroll = 0, keyDown = 0, keyUp = 0, command = 0, text = 0;
  bool* destroyed = nullptr;

private:
  int rec(const char* what, int answer) {
    log->push_back(name + ":" + what);
    return answer;
  }
};

// Records whether it was deleted.
class FlagDrag : public qoDragOp {
public:
  explicit FlagDrag(bool* deleted) : deleted(deleted) {}
  ~FlagDrag() override { *deleted = true; }
  bool* deleted;
};

// Three recording elements A, B, C in that order, and the mouse event.
class qoCtrlGroupDispatch : public ::testing::Test {
protected:
  void SetUp() override {
    group.add(&a);
    group.add(&b);
    group.add(&c);
    mouse.pointerId = qoCtrlEvent::kMousePointer;
    mouse.window = &host;
    mouse.x = 50;
    mouse.y = 50;
  }
  // Takes a pointer to member, so one helper sets any of the int answers on all three elements,
  // for example down to 0, 1, 0 so that only B takes a press.
  void answers(int RecElem::*field, int va, int vb, int vc) {
    a.*field = va;
    b.*field = vb;
    c.*field = vc;
  }

  Log log;
  // The elements keep the address of the log, so it is declared before them and outlives them.
  RecElem a{"A", &log}, b{"B", &log}, c{"C", &log};
  // Declared after the elements, so it is destroyed before the elements it points to.
  qoCtrlGroup group;
  qoCtrlEvent mouse;
  ctrlkind::PostBox host;  // counts capture calls
};

struct OfferCase {
  int a, b, c;      // the elements' answers
  int result;       // the group's answer
  Log offered;      // who was asked, in order
};

// An answer of 3 from A still makes the group answer 1, so callers see taken or not taken rather
// than the element's number. A taken press is followed at once by a move to the same element, even
// though the pointer has not moved.
TEST_F(qoCtrlGroupDispatch, PressIsOfferedInListOrderUntilAnElementTakesIt) {
  const OfferCase cases[] = {
      {0, 0, 0, 0, {"A:down", "B:down", "C:down"}},
      {0, 1, 1, 1, {"A:down", "B:down", "B:move"}},  // the drag's first move
      {3, 0, 0, 1, {"A:down", "A:move"}},
  };
  for (const OfferCase& k : cases) {
    answers(&RecElem::down, k.a, k.b, k.c);
    log.clear();
    // Drops the drag left by the previous case, so the count below stands for this press alone and
    // equals the group's answer of 0 or 1.
    group.drags.clear();
    EXPECT_EQ(group.onMouseDown(&mouse), k.result);
    EXPECT_EQ(log, k.offered);
    EXPECT_EQ(group.drags.count(), k.result);
  }
}

// At (25, 5) both B and C lie under the pointer, and B would take the press but is disabled, so it
// is not even asked. At x 15 the pointer is in the gap between A, which ends at 10, and the other
// two, which start at 20.
TEST_F(qoCtrlGroupDispatch, PressGoesOnlyToEnabledElementsUnderThePointer) {
  a.setBounds(0, 0, 10, 10);
  b.setBounds(20, 0, 10, 10);
  c.setBounds(20, 0, 10, 10);
  answers(&RecElem::down, 1, 0, 1);
  b.down = 1;
  b.setDisabled(true);
  mouse.x = 25;
  mouse.y = 5;
  EXPECT_EQ(group.onMouseDown(&mouse), 1);
  EXPECT_EQ(log, (Log{"C:down", "C:move"}));
  mouse.x = 15;
  log.clear();
  group.drags.clear();
  EXPECT_EQ(group.onMouseDown(&mouse), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(qoCtrlGroupDispatch, MoveGoesToTheElementsFirstThenToTheDragOfItsPointer) {
  const OfferCase cases[] = {
      {0, 1, 1, 1, {"A:move", "B:move"}},
      {2, 0, 0, 1, {"A:move"}},
      // No element takes it: the drag of the pointer forwards it to B.
      {0, 0, 0, 1, {"A:move", "B:move", "C:move", "B:move"}},
  };
  // Only B takes this press, so the one drag that stays open through all cases belongs to B.
  b.down = 1;
  ASSERT_EQ(group.onMouseDown(&mouse), 1);
  // In the last case every element answers 0 to the move, B included when it is asked a second
  // time, yet the group answers 1 because the drag counts as having handled it.
  for (const OfferCase& k : cases) {
    answers(&RecElem::move, k.a, k.b, k.c);
    log.clear();
    EXPECT_EQ(group.onMouseMove(&mouse), k.result);
    EXPECT_EQ(log, k.offered);
  }
}

TEST_F(qoCtrlGroupDispatch, MoveWithoutDragThatNoElementTakesAnswersZero) {
  EXPECT_EQ(group.onMouseMove(&mouse), 0);
  EXPECT_EQ(log, (Log{"A:move", "B:move", "C:move"}));
}

TEST_F(qoCtrlGroupDispatch, ReleaseGoesOnlyToTheElementThatTookThePress) {
  // Every element would take a release; only B took the press.
  answers(&RecElem::up, 1, 1, 1);
  answers(&RecElem::down, 0, 1, 0);
  ASSERT_EQ(group.onMouseDown(&mouse), 1);
  log.clear();
  mouse.kind = qoCtrlEvent::kRelease;
  EXPECT_EQ(group.onMouseUp(&mouse), 1);
  EXPECT_EQ(log, (Log{"B:up"}));
  EXPECT_EQ(group.drags.count(), 0);
  // Taking the press captures the mouse through the event's window once, and ending the drag
  // releases it once. The post box only counts these calls.
  EXPECT_EQ(host.captures, 1);
  EXPECT_EQ(host.releases, 1);
  // The drag is gone: a second release reaches nobody.
  log.clear();
  EXPECT_EQ(group.onMouseUp(&mouse), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(qoCtrlGroupDispatch, ReleaseWithoutPressReachesNoElement) {
  answers(&RecElem::up, 1, 1, 1);
  EXPECT_EQ(group.onMouseUp(&mouse), 0);
  EXPECT_TRUE(log.empty());
}

// The mouse at x 10 presses A and the touch at x 70 presses B. The touch, which pressed last, is
// released first, so picking the oldest drag instead of the one with the matching pointer would
// log A:up.
TEST_F(qoCtrlGroupDispatch, EachPointerReleasesItsOwnPress) {
  qoCtrlEvent touch;
  touch.pointerId = 5;
  touch.window = &host;
  a.setBounds(0, 0, 40, 100);
  b.setBounds(60, 0, 40, 100);
  c.setBounds(200, 0, 1, 1);
  answers(&RecElem::down, 1, 1, 0);
  mouse.x = 10;
  touch.x = 70;
  touch.y = 50;
  ASSERT_EQ(group.onMouseDown(&mouse), 1);
  ASSERT_EQ(group.onMouseDown(&touch), 1);
  log.clear();
  EXPECT_EQ(group.onMouseUp(&touch), 1);
  EXPECT_EQ(log, (Log{"B:up"}));
  log.clear();
  EXPECT_EQ(group.onMouseUp(&mouse), 1);
  EXPECT_EQ(log, (Log{"A:up"}));
}

TEST_F(qoCtrlGroupDispatch, ATwoStateElementIsNotClickedByAReleaseItNeverPressed) {
  qoCtrlType26 toggle;
  toggle.setBounds(0, 0, 24, 20);
  toggle.setId(9);
  // Placed at the front of the list, the toggle would be the first asked if a release were offered
  // in list order. The press at (60, 50) is outside its 24 by 20 area and goes to B.
  group.insert(0, &toggle);
  b.down = 1;
  mouse.x = 60;
  ASSERT_EQ(group.onMouseDown(&mouse), 1);
  EXPECT_FALSE(toggle.pressed);
  // B answers 0 to the release, but the group still answers 1 because a drag ended.
  EXPECT_EQ(group.onMouseUp(&mouse), 1);
  MSG msg;
  // A click report would wait in this thread's queue as a posted WM_COMMAND, so looking there
  // without pumping is enough to show that none was made.
  EXPECT_FALSE(PeekMessageA(&msg, host.hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

TEST_F(qoCtrlGroupDispatch, WheelKeysAndCommandsStopAtTheFirstElementThatTakesThem) {
  struct Case {
    const char* what;
    int RecElem::*field;
    // Handlers that answer bool are cast to int in the table, so one comparison serves all five
    // kinds of offer.
    int (*offer)(qoCtrlGroup&);
  } kinds[] = {
      {"scroll", &RecElem::scroll, [](qoCtrlGroup& g) { return g.scrollTo(3); }},
      {"keyDown", &RecElem::keyDown, [](qoCtrlGroup& g) { return (int)g.onKeyDown(VK_UP); }},
      {"keyUp", &RecElem::keyUp, [](qoCtrlGroup& g) { return (int)g.onKeyUp(VK_UP); }},
      {"command", &RecElem::command, [](qoCtrlGroup& g) { return (int)g.onCommand(1, 2, 3); }},
      {"text", &RecElem::text, [](qoCtrlGroup& g) { return g.onCommandText(1, 2, "t"); }},
  };
  // The offered lists hold bare names here; the operation is added in the loop, so "A" becomes
  // "A:scroll" for the wheel. In the second row B answers 5, the group answers 1 and C is not
  // asked.
  const OfferCase answerCases[] = {
      {0, 0, 0, 0, {"A", "B", "C"}},
      {0, 5, 1, 1, {"A", "B"}},
      {1, 1, 1, 1, {"A"}},
  };
  for (const Case& kind : kinds) {
    for (const OfferCase& k : answerCases) {
      answers(kind.field, k.a, k.b, k.c);
      log.clear();
      EXPECT_EQ(kind.offer(group), k.result) << kind.what;
      Log expected;
      for (const std::string& who : k.offered) expected.push_back(who + ":" + kind.what);
      EXPECT_EQ(log, expected) << kind.what;
    }
    answers(kind.field, 0, 0, 0);
  }
}

// The point (30, 30) lies in A, which spans 0 to 50, and in B, which spans 25 to 75. The search
// prefers the later element, the one drawn last, and falls back to A once B is disabled.
TEST_F(qoCtrlGroupDispatch, ElementAtAnswersTheTopmostEnabledElement) {
  a.setBounds(0, 0, 50, 50);
  b.setBounds(25, 25, 50, 50);
  c.setBounds(200, 200, 10, 10);
  EXPECT_EQ(group.elementAt(30, 30), &b);  // overlap: the later one
  EXPECT_EQ(group.elementAt(10, 10), &a);
  EXPECT_EQ(group.elementAt(100, 100), nullptr);
  b.setDisabled(true);
  EXPECT_EQ(group.elementAt(30, 30), &a);
}

TEST_F(qoCtrlGroupDispatch, DrawAllDrawsFirstToLastAtOriginZero) {
  a.setBounds(1, 2, 5, 5);
  b.setBounds(3, 4, 5, 5);
  c.setBounds(5, 6, 5, 5);
  EXPECT_TRUE(group.drawAll(nullptr));
  EXPECT_EQ(log, (Log{"A:draw 1 2", "B:draw 3 4", "C:draw 5 6"}));
}

// An index outside the list is moved to the nearest end instead of being refused. The list grows
// as A, then B A, then B A C, then B D A C. Adding null answers null and leaves the count alone.
TEST(qoCtrlGroup, InsertLimitsTheIndex) {
  Log log;
  RecElem a("A", &log), b("B", &log), c("C", &log), d("D", &log);
  qoCtrlGroup g;
  EXPECT_EQ(g.add(&a), &a);
  EXPECT_EQ(g.insert(-5, &b), &b);   // front
  EXPECT_EQ(g.insert(99, &c), &c);   // end
  EXPECT_EQ(g.insert(1, &d), &d);    // before position 1
  ASSERT_EQ(g.count(), 4);
  EXPECT_EQ(g.at(0), &b);
  EXPECT_EQ(g.at(1), &d);
  EXPECT_EQ(g.at(2), &a);
  EXPECT_EQ(g.at(3), &c);
  EXPECT_EQ(g.at(4), nullptr);
  EXPECT_EQ(g.at(-1), nullptr);
  EXPECT_EQ(g.indexOf(&a), 2);
  EXPECT_EQ(g.add(nullptr), nullptr);
  EXPECT_EQ(g.count(), 4);
}

TEST(qoCtrlGroup, AddWithIdSetsTheIdAndFindKindAnswersTheFirst) {
  Log log;
  RecElem a("A", &log), b("B", &log), c("C", &log);
  b.kind = 24;
  c.kind = 24;
  qoCtrlGroup g;
  EXPECT_EQ(g.addWithId(&a, 301), &a);
  g.add(&b);
  g.add(&c);
  EXPECT_EQ(a.id(), 301);
  EXPECT_EQ(g.findKind(24), &b);
  // A keeps the default kind 0, so kind 0 can be searched for like any other and does not mean "no
  // kind".
  EXPECT_EQ(g.findKind(0), &a);
  EXPECT_EQ(g.findKind(7), nullptr);
}

TEST(qoCtrlGroup, RemovedElementsStayUsable) {
  Log log;
  bool destroyed = false;
  RecElem a("A", &log), b("B", &log);
  b.destroyed = &destroyed;
  qoCtrlGroup g;
  g.add(&a);
  g.add(&b);
  // With two elements the index 2 is just past the end. Unlike insert, removal refuses such an
  // index instead of moving it into range.
  EXPECT_FALSE(g.removeAt(2));
  EXPECT_FALSE(g.removeAt(-1));
  EXPECT_TRUE(g.removeAt(1));
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(g.count(), 1);
  EXPECT_EQ(g.indexOf(&b), -1);
  b.setBounds(1, 1, 1, 1);  // still a live object
  EXPECT_TRUE(g.clear());
  EXPECT_EQ(g.count(), 0);
}

TEST(qoCtrlGroup, DestroyingTheGroupKeepsElementsAndDeletesDrags) {
  Log log;
  bool elementGone = false, dragGone = false;
  // Allocated separately so that it can outlive the group, which does not own its elements.
  RecElem* e = new RecElem("E", &log);
  e->destroyed = &elementGone;
  {
    qoCtrlGroup g;
    g.add(e);
    // The group owns its drags, so this one is handed over and must not be deleted here.
    g.drags.append(new FlagDrag(&dragGone));
  }
  EXPECT_TRUE(dragGone);
  EXPECT_FALSE(elementGone);
  delete e;
  EXPECT_TRUE(elementGone);
}

TEST(qoCtrlGroup, StartForwardFollowsOnlyAnElementThatTakesThePress) {
  Log log;
  RecElem a("A", &log);
  qoCtrlGroup g;
  qoCtrlEvent e;
  // A was never added to the group; the forward works on the element it is given, not on the list.
  EXPECT_EQ(g.startForward(&e, &a), nullptr);  // A answers 0
  EXPECT_EQ(g.drags.count(), 0);
  a.down = 1;
  EXPECT_NE(g.startForward(&e, &a), nullptr);
  EXPECT_EQ(g.drags.count(), 1);
}

// ---- Under a real window ----

// A vertical fader: dragging up raises the value one step a pixel within
// 0..100; it reports the press (10), each change (1) and the release (12).
class Fader : public qoCtrl {
public:
  int onMouseDown(qoCtrlEvent* e) override {
    if (disabled) return 0;
    held = true;
    // Remembers where the press began and the value at that time, because each move is computed
    // from this start and not from the previous move.
    startY = e->y;
    startValue = current;
    e->notify((WPARAM)id(), (LPARAM)10);
    return 1;
  }
  int onMouseMove(qoCtrlEvent* e) override {
    // Elements are offered moves even when no button is down, so a fader that is not held must
    // decline or it would follow the bare pointer.
    if (!held) return 0;
    // With a press at y 80 and value 0, y 50 gives 30 and y 40 gives 40. After overshooting a
    // limit, the pointer must come back by the same distance before the value changes again.
    int v = startValue + (startY - e->y);
    v = v < 0 ? 0 : v > 100 ? 100 : v;
    // Reports real changes only. The move that follows every taken press arrives at the starting
    // y, so it posts nothing.
    if (v != current) {
      current = v;
      e->notify((WPARAM)id(), (LPARAM)1);
    }
    return 1;
  }
  int onMouseUp(qoCtrlEvent* e) override {
    // Does not check whether it was held; it relies on the group sending a release only to the
    // element that took the press.
    held = false;
    e->notify((WPARAM)id(), (LPARAM)12);
    return 1;
  }
  int value() override { return current; }

  bool held = false;
  int startY = 0, startValue = 0, current = 0;
};

// A panel window that turns its mouse messages into element events for its
// group, as the windows hosting elements do, and answers a two-state
// element's click by switching it.
class PanelWin : public qoWin {
public:
  PanelWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 140);
    mouse.pointerId = qoCtrlEvent::kMousePointer;
    mouse.primary = true;
    mouse.kind = qoCtrlEvent::kRelease;
    toggle.setBounds(10, 10, 24, 20);
    fader.setBounds(50, 10, 30, 120);
    controls.addWithId(&toggle, 5);
    controls.addWithId(&fader, 6);
  }
  // One event record is reused for all messages, so each handler must refill it before passing it
  // on. The window is set here because captures and reports go through it.
  void fill(int kind, int x, int y, int modifiers) {
    mouse.kind = kind;
    mouse.x = x;
    mouse.y = y;
    mouse.modifiers = modifiers;
    mouse.window = this;
  }
  bool onButtonDown(int x, int y, int button, int modifiers) override {
    fill(qoCtrlEvent::kPress, x, y, modifiers);
    mouse.button = button == 4 ? 3 : button;
    controls.onMouseDown(&mouse);
    return true;
  }
  bool onMouseMove(int x, int y, int modifiers) override {
    fill(qoCtrlEvent::kMove, x, y, modifiers);
    controls.onMouseMove(&mouse);
    return true;
  }
  bool onButtonUp(int x, int y, int, int) override {
    fill(qoCtrlEvent::kRelease, x, y, 0);
    controls.onMouseUp(&mouse);
    return true;
  }
  bool onCommand(WPARAM w, LPARAM l) override {
    commands.push_back({w, l});
    // The toggle only reports the click and does not change its own value. The switch happens
    // here, when the posted command is handled.
    if (w == 5 && l == 1) toggle.setValue(toggle.value() == toggle.onValue ? toggle.offValue : toggle.onValue);
    return true;
  }

  qoCtrlGroup controls;
  qoCtrlEvent mouse;
  qoCtrlType26 toggle;
  Fader fader;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};

using ctrlkind::Posts;

static void send(PanelWin* w, UINT msg, int x, int y, WPARAM keys) {
  // The send returns only after the window has handled the message, so pressed states and drags
  // can be checked right away, unlike posted reports. The coordinates are relative to the client
  // area.
  SendMessageA(w->hwnd, msg, keys, MAKELPARAM(x, y));
}

TEST(qoCtrlGroupWindow, DraggingAnElementChangesItsValueAndReportsToTheWindow) {
  WinHolder<PanelWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  send(w.win, WM_LBUTTONDOWN, 60, 80, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), w->hwnd);  // the drag holds the mouse
  EXPECT_EQ(w->controls.drags.count(), 1);
  send(w.win, WM_MOUSEMOVE, 62, 50, MK_LBUTTON);
  send(w.win, WM_MOUSEMOVE, 200, 40, MK_LBUTTON);  // outside the element
  send(w.win, WM_LBUTTONUP, 200, 40, 0);
  pumpAllMessages();
  EXPECT_EQ(w->fader.value(), 40);
  // One press, one report for each of the two changes to 30 and 40, and one release. The move sent
  // along with the press changed nothing and is missing here.
  EXPECT_EQ(w->commands, (Posts{{6, 10}, {6, 1}, {6, 1}, {6, 12}}));
  EXPECT_NE(GetCapture(), w->hwnd);
  EXPECT_EQ(w->controls.drags.count(), 0);
  EXPECT_EQ(w->toggle.value(), 0);  // the release clicked nothing else
  // The next move, with no button down, changes nothing.
  send(w.win, WM_MOUSEMOVE, 60, 10, 0);
  pumpAllMessages();
  EXPECT_EQ(w->fader.value(), 40);
  EXPECT_EQ(w->commands.size(), 4u);
}

TEST(qoCtrlGroupWindow, ClickingTheTwoStateElementSwitchesItThroughTheWindow) {
  WinHolder<PanelWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  std::vector<int> seen;
  for (int click = 0; click < 2; ++click) {
    send(w.win, WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
    EXPECT_TRUE(w->toggle.pressed);
    send(w.win, WM_LBUTTONUP, 15, 15, 0);
    // Pumping inside the loop lets the posted click switch the value before it is read and before
    // the next click, giving 1 and then 0.
    pumpAllMessages();
    seen.push_back(w->toggle.value());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(w->commands, (Posts{{5, 1}, {5, 1}}));
  EXPECT_FALSE(w->toggle.pressed);
}

TEST(qoCtrlGroupWindow, AReleaseOverAnElementThatWasNotPressedReportsNothing) {
  WinHolder<PanelWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  // The point is outside both elements, so no drag starts. Moving onto the toggle with the button
  // down must not arm it, and the release there finds no drag to end.
  send(w.win, WM_LBUTTONDOWN, 150, 100, MK_LBUTTON);  // empty area
  send(w.win, WM_MOUSEMOVE, 15, 15, MK_LBUTTON);
  send(w.win, WM_LBUTTONUP, 15, 15, 0);  // over the two-state element
  pumpAllMessages();
  EXPECT_TRUE(w->commands.empty());
  EXPECT_EQ(w->toggle.value(), 0);
  EXPECT_FALSE(w->toggle.pressed);
}

}  // namespace
