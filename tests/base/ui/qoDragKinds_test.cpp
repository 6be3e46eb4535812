/*
 * Checks each kind of drag on its own, without a drag list: what it does at the start, on a move
 * and at the release. The element and the host window write their calls to one shared log, and the
 * host also keeps the commands posted to it, so the tests can compare the exact order of capture,
 * element calls and release. Tests change the event's coordinates between calls, because a drag
 * keeps a pointer to the event and reads the current position from it. Most kinds are also started
 * without an element, to show what still happens to the capture.
 */
#include "qoDragKinds.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "qoDragList.h"
#include "qoDragTestUtil.h"

namespace {

// A mouse pointer pressed at (40, 200) in the host window, and one element.
class DragKinds : public ::testing::Test {
protected:
  // The element gets the address of the event it should be called with. The host is set both as
  // the event's window and as the element's host.
  DragKinds() : host(&log), element(&log, &event) {
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.window = &host;
    event.x = 40;
    event.y = 200;
    element.host = &host;
  }

  // The pointer is now dy pixels below the press (negative: above).
  void pointerAt(int dy) { event.y = 200 + dy; }

  DragLog log;
  DragHostWin host;
  qoCtrlEvent event;
  RecCtrl element;
};

// Each entry holds the WPARAM and LPARAM of one posted command. The tests below expect the item id
// in the first and 0 in the second.
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;
const Posts kNothingPosted;

}  // namespace

// ---- integer drag

struct IntCase {
  // The step per pixel is (maximum - minimum) / 128 * sensitivity; the value rises as the pointer
  // goes up.
  int minimum, maximum;
  double sensitivity;
  int startValue;
  int dy;  // pixels below the press
  int expected;
};

// GoogleTest prints a failing case with this operator, which it finds because it stands in the
// same namespace as the struct.
std::ostream& operator<<(std::ostream& out, const IntCase& c) {
  return out << c.minimum << ".." << c.maximum << " x" << c.sensitivity << " from " << c.startValue
             << " dy " << c.dy;
}

class DragIntCases : public DragKinds, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DragIntCases, ValueFollowsTheVerticalDistance) {
  const IntCase& c = GetParam();
  // Must be set before the start, which asks the element for its value once and measures every
  // later move from it.
  element.dragInt = c.startValue;
  qoDragInt drag;
  drag.start(&event, &element, 7, c.minimum, c.maximum, c.sensitivity);
  // Drops the value query and the capture logged by the start, so that only the move is compared.
  log.clear();
  pointerAt(c.dy);
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(log, DragLog({"setDragInt 7 " + std::to_string(c.expected)}));
}

// The offset is cut toward zero, then the sum is limited. For -10000..10000 a pixel is 156.25, so
// 3 down gives -468.75, cut to -468. For 0..10000, 65 up gives 5078, and 10078 is limited to
// 10000. With the full int range, 1000 pixels come to about 3.36e10, so limiting has to happen
// before the result becomes an int.
INSTANTIATE_TEST_SUITE_P(
    qoDragInt, DragIntCases,
    ::testing::Values(
        // 128 pixels cover the range: 10 up from 50 is trunc(9.92) = 9 more.
        IntCase{0, 127, 1.0, 50, -10, 59},
        IntCase{0, 127, 1.0, 50, 100, 0},           // limited at the minimum
        IntCase{0, 256, 0.5, 100, -30, 130},        // step 1.0
        IntCase{0, 10000, 1.0, 5000, -1, 5078},     // unipolar, 78.125 a pixel
        IntCase{0, 10000, 1.0, 5000, -64, 10000},   // exactly at the maximum
        IntCase{0, 10000, 1.0, 5000, -65, 10000},   // limited at the maximum
        IntCase{-10000, 10000, 1.0, 0, 1, -156},    // toward zero, not -157
        IntCase{-10000, 10000, 1.0, 0, 3, -468},
        IntCase{-10000, 10000, 1.0, 0, -200, 10000},
        IntCase{-10000, 10000, 2.0, 0, 0, 0},
        // A range that does not fit an int difference must not overflow.
        IntCase{INT_MIN, INT_MAX, 1.0, 0, -1000, INT_MAX},
        IntCase{INT_MIN, INT_MAX, 1.0, 0, 1000, INT_MIN}));

TEST_F(DragKinds, IntDragStartsFromTheElementsValueAndReportsItsEnd) {
  element.dragInt = 50;
  qoDragInt drag;
  drag.start(&event, &element, 7, 0, 127, 1.0);
  EXPECT_EQ(drag.startValue, 50);
  // The range 0..127 is divided by 128, not 127, so a pixel is worth slightly less than 1.
  EXPECT_DOUBLE_EQ(drag.step, 127.0 / 128.0);
  EXPECT_EQ(drag.target, &element);
  // The start does not move: nothing is set until the pointer moves.
  EXPECT_EQ(log, DragLog({"dragIntValue 7", "capture"}));

  log.clear();
  EXPECT_TRUE(drag.end());
  // The capture is given up before the element hears of the end, and the host gets the item id as
  // a command.
  EXPECT_EQ(log, DragLog({"release", "endDragInt 7"}));
  EXPECT_EQ(host.commands(), Posts({{7, 0}}));
  // Ending clears both pointers, so the finished drag no longer refers to the event or the
  // element.
  EXPECT_EQ(drag.context, nullptr);
  EXPECT_EQ(drag.target, nullptr);
}

// ---- floating drag

struct DoubleCase {
  double minimum, maximum, startValue;
  int dy;
  double expected;
};

std::ostream& operator<<(std::ostream& out, const DoubleCase& c) {
  return out << c.minimum << ".." << c.maximum << " from " << c.startValue << " dy " << c.dy;
}

class DragDoubleCases : public DragKinds, public ::testing::WithParamInterface<DoubleCase> {};

// Here the value grows as the pointer goes down, the opposite of the integer drag.
TEST_P(DragDoubleCases, ValueChangesByTheRangePerPixelDown) {
  const DoubleCase& c = GetParam();
  element.dragDouble = c.startValue;
  qoDragDouble drag;
  drag.start(&event, &element, 3, c.minimum, c.maximum);
  pointerAt(c.dy);
  log.clear();
  EXPECT_TRUE(drag.move());
  char expected[64];
  // Four decimals, as in the text the recording element logs, so the comparison is between strings
  // and not between doubles.
  snprintf(expected, sizeof(expected), "setDragDouble 3 %.4f", c.expected);
  EXPECT_EQ(log, DragLog({expected}));
}

// With the range 0..1 a single pixel is worth 1.0. From 0.25, one pixel down gives 1.25, limited
// to 1.0, and one pixel up gives -0.75, limited to 0.0.
INSTANTIATE_TEST_SUITE_P(qoDragDouble, DragDoubleCases,
                         ::testing::Values(DoubleCase{0.0, 1.0, 0.25, 1, 1.0},   // limited
                                           DoubleCase{0.0, 1.0, 0.25, -1, 0.0},  // limited
                                           DoubleCase{0.0, 1.0, 0.25, 0, 0.25},
                                           DoubleCase{0.0, 1.0, 0.0, 1, 1.0},
                                           DoubleCase{-2.0, 2.0, 0.5, 0, 0.5}));

TEST_F(DragKinds, DoubleDragStartsFromTheElementsValueAndReportsItsEnd) {
  element.dragDouble = 0.25;
  qoDragDouble drag;
  drag.start(&event, &element, 3, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(drag.startValue, 0.25);
  EXPECT_DOUBLE_EQ(drag.factor, 1.0);
  EXPECT_EQ(log, DragLog({"dragDoubleValue 3", "capture"}));

  log.clear();
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"release", "endDragDouble 3"}));
  EXPECT_EQ(host.commands(), Posts({{3, 0}}));
}

// ---- click

TEST_F(DragKinds, ClickHandsItselfToTheElementAtTheRelease) {
  qoDragClick drag;
  // Before begin the id is -1, while the value and note kinds start with 0.
  EXPECT_EQ(drag.itemId, -1);
  EXPECT_TRUE(drag.begin(&event, &element, 7));
  EXPECT_EQ(log, DragLog({"capture"}));
  // The move only changes where the click ends: the note below arrives at y 230, the press at 200
  // plus 30.
  pointerAt(30);
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(log, DragLog({"capture"}));

  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release", "note 40 230"}));
  // The element receives the drag object itself, so it can read the record of the click during the
  // call.
  EXPECT_EQ(element.noteRecord, &drag);
  // The element must hear of the click before the command goes to the host, so a handler of the
  // command finds the element up to date.
  EXPECT_FALSE(element.commandBeforeNote);
  EXPECT_EQ(host.commands(), Posts({{7, 0}}));
}

TEST_F(DragKinds, ClickWithoutElementOnlyCapturesAndReleases) {
  qoDragClick drag;
  drag.begin(&event, nullptr, 0);
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release"}));
  EXPECT_EQ(host.commands(), kNothingPosted);
}

// ---- held key

TEST_F(DragKinds, NoteHoldsItsKeyUntilTheReleaseHandsItToTheElement) {
  // This element also records the keys handed to it. The list must stay empty while the key is
  // held and gain the key only at the release.
  KeyRecCtrl keyboard(&log, &event);
  qoDragNote drag;
  EXPECT_TRUE(drag.start(&event, &keyboard, 61));
  EXPECT_EQ(log, DragLog({"capture"}));
  pointerAt(30);
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(log, DragLog({"capture"}));
  EXPECT_TRUE(keyboard.keys.empty());

  EXPECT_TRUE(drag.end());
  // Released where the pointer is now, with the key of the press.
  EXPECT_EQ(log, DragLog({"capture", "release", "note 40 230"}));
  EXPECT_EQ(keyboard.keys, std::vector<int>({61}));
  EXPECT_EQ(keyboard.noteRecord, &drag);
  EXPECT_EQ(drag.context, nullptr);
  // The key is still readable after the end, although the context is already cleared.
  EXPECT_EQ(drag.key, 61);
  EXPECT_EQ(host.commands(), kNothingPosted);
}

TEST_F(DragKinds, NoteWithoutElementOnlyCapturesAndReleases) {
  qoDragNote drag;
  drag.start(&event, nullptr, 5);
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release"}));
  EXPECT_EQ(host.commands(), kNothingPosted);
}

// ---- forwarding

TEST_F(DragKinds, ForwardPassesMovesAndTheReleaseToTheElement) {
  qoDragForward drag;
  EXPECT_TRUE(drag.start(&event, &element));
  // This kind leaves target and itemId unset, and in line with that no command is posted at its
  // end.
  EXPECT_EQ(drag.target, nullptr);
  EXPECT_EQ(drag.itemId, 0);
  // The start passes on a first move at the press position, before the pointer has moved at all.
  EXPECT_EQ(log, DragLog({"capture", "move 40 200"}));

  log.clear();
  event.x = 41;
  pointerAt(-5);
  EXPECT_TRUE(drag.move());
  EXPECT_TRUE(drag.end());
  // The element gets its release while the capture is still held. A click does it the other way
  // round and gives up the capture first.
  EXPECT_EQ(log, DragLog({"move 41 195", "up 41 195", "release"}));
  EXPECT_EQ(host.commands(), kNothingPosted);
}

TEST_F(DragKinds, ForwardWithoutElementOnlyHoldsTheCapture) {
  qoDragForward drag;
  EXPECT_TRUE(drag.start(&event, nullptr));
  EXPECT_TRUE(drag.move());
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release"}));
}

// ---- the element's own value

TEST_F(DragKinds, ValueDragSetsAndAppliesTheElementsValue) {
  element.current = 300;
  qoDragValue drag;
  drag.start(&event, &element, 0.5);
  // The start value comes from the element's own value; no drag value query appears in the log.
  EXPECT_EQ(drag.startValue, 300);
  EXPECT_EQ(log, DragLog({"capture"}));

  log.clear();
  pointerAt(-3);  // trunc(1.5) = 1
  EXPECT_TRUE(drag.move());
  // Measured from the start value again and not from the 301 just set, so the result is 300 - 1 =
  // 299.
  pointerAt(3);  // trunc(-1.5) = -1, toward zero
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(log, DragLog({"setValue 301", "apply", "setValue 299", "apply"}));

  log.clear();
  EXPECT_TRUE(drag.end());
  // Moves only apply the value; the notification comes once, at the end.
  EXPECT_EQ(log, DragLog({"release", "applyAndNotify"}));
  EXPECT_EQ(host.commands(), kNothingPosted);
}

TEST_F(DragKinds, ValueDragWithoutElementDoesNotMoveAndEndsSafely) {
  qoDragValue drag;
  drag.start(&event, nullptr, 1.0);
  pointerAt(-10);
  // Without an element a move is refused, yet the end still succeeds and gives the capture back.
  EXPECT_FALSE(drag.move());
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release"}));
}

// ---- forwarding with apply

TEST_F(DragKinds, ApplyDragForwardsMovesAndApplies) {
  qoDragApply drag;
  EXPECT_TRUE(drag.start(&event, &element));
  EXPECT_EQ(log, DragLog({"capture", "move 40 200", "apply"}));

  log.clear();
  pointerAt(8);
  EXPECT_TRUE(drag.move());
  EXPECT_TRUE(drag.end());
  // The element gets no "up" from this kind; the end gives up the capture and then applies and
  // notifies.
  EXPECT_EQ(log, DragLog({"move 40 208", "apply", "release", "applyAndNotify"}));
}

TEST_F(DragKinds, ApplyDragWithoutElementEndsSafely) {
  qoDragApply drag;
  // The start reports failure but has already taken the capture, so end must still be called to
  // release it.
  EXPECT_FALSE(drag.start(&event, nullptr));
  EXPECT_FALSE(drag.move());
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"capture", "release"}));
}

// ---- press and release

TEST_F(DragKinds, PressGivesDownAtTheStartAndUpAtTheRelease) {
  qoDragPress drag;
  EXPECT_TRUE(drag.start(&event, &element));
  // The element gets the press before the capture is taken, and at the end its release before the
  // capture is given up.
  EXPECT_EQ(log, DragLog({"down 40 200", "capture"}));
  pointerAt(50);
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(log.size(), 2u);  // moves are not passed on

  EXPECT_TRUE(drag.end());
  EXPECT_EQ(log, DragLog({"down 40 200", "capture", "up 40 250", "release"}));
  EXPECT_EQ(drag.context, nullptr);
}

TEST_F(DragKinds, PressWithoutElementRefusesToEndAndChangesNothing) {
  qoDragPress drag;
  drag.start(&event, nullptr);
  // Without an element end answers false, logs no release and leaves the context set, so a false
  // answer means the drag is still attached to its event.
  EXPECT_FALSE(drag.end());
  EXPECT_EQ(log, DragLog({"capture"}));
  EXPECT_EQ(drag.context, &event);
}

// ---- stepping

struct StepCase {
  int lo, hi, value, expected;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
  return out << c.lo << ".." << c.hi << " at " << c.value;
}

class DragStepCases : public DragKinds, public ::testing::WithParamInterface<StepCase> {};

// The whole step happens at the start: the new value, then the notification, then the capture.
TEST_P(DragStepCases, StepsOnceAndWrapsPastTheMaximum) {
  const StepCase& c = GetParam();
  element.lo = c.lo;
  element.hi = c.hi;
  element.current = c.value;
  qoDragStep drag;
  EXPECT_TRUE(drag.start(&event, &element));
  EXPECT_EQ(log, DragLog({"setValue " + std::to_string(c.expected), "applyAndNotify", "capture"}));
}

// A value at or above the maximum goes to the minimum, any other gains 1. So 7 in -5..5 becomes
// -5, while -9 becomes -8 and is not pulled up to -5. With INT_MAX as the maximum, the test has to
// come before the addition, which would overflow.
INSTANTIATE_TEST_SUITE_P(qoDragStep, DragStepCases,
                         ::testing::Values(StepCase{0, 10, 3, 4}, StepCase{0, 10, 9, 10},
                                           StepCase{0, 10, 10, 0},   // at the maximum
                                           StepCase{-5, 5, 7, -5},   // above it
                                           StepCase{-5, 5, -9, -8},  // below the minimum
                                           StepCase{0, INT_MAX, INT_MAX, 0}));

TEST_F(DragKinds, StepReleasesLikeAPress) {
  element.hi = 10;
  qoDragStep drag;
  drag.start(&event, &element);
  log.clear();
  pointerAt(-4);
  EXPECT_TRUE(drag.move());
  EXPECT_TRUE(drag.end());
  // The release passes on the current position, 200 - 4 = 196, and does not step again.
  EXPECT_EQ(log, DragLog({"up 40 196", "release"}));
  EXPECT_EQ(host.commands(), kNothingPosted);
}

TEST_F(DragKinds, StepWithoutElementOnlyCaptures) {
  qoDragStep drag;
  EXPECT_TRUE(drag.start(&event, nullptr));
  EXPECT_FALSE(drag.end());
  EXPECT_EQ(log, DragLog({"capture"}));
}

// ---- what each kind is for

TEST_F(DragKinds, KindsWithTheirOwnElementAreForIt) {
  // A second element on the same host and event shows that only the element's identity decides.
  RecCtrl other(&log, &event);
  qoDragForward forward;
  qoDragValue value;
  qoDragApply apply;
  qoDragPress press;
  qoDragStep step;
  qoDragNote note;
  forward.start(&event, &element);
  note.start(&event, &element, 60);
  value.start(&event, &element, 1.0);
  apply.start(&event, &element);
  press.start(&event, &element);
  step.start(&event, &element);
  for (qoDragOp* drag : std::vector<qoDragOp*>{&forward, &value, &apply, &press, &step, &note}) {
    EXPECT_TRUE(drag->isFor(&element));
    EXPECT_FALSE(drag->isFor(&other));
    // No element never matches, even though a drag can be started without one.
    EXPECT_FALSE(drag->isFor(nullptr));
  }
}

// These kinds keep the element as target, and isFor does not look there. Removing an element's
// drags from a qoDragList therefore leaves them listed.
TEST_F(DragKinds, KindsOnTheTargetAreForNothing) {
  qoDragInt dragInt;
  qoDragDouble dragDouble;
  qoDragClick click;
  dragInt.start(&event, &element, 1, 0, 10, 1.0);
  dragDouble.start(&event, &element, 1, 0.0, 1.0);
  click.begin(&event, &element, 1);
  EXPECT_FALSE(dragInt.isFor(&element));
  EXPECT_FALSE(dragDouble.isFor(&element));
  EXPECT_FALSE(click.isFor(&element));
}

TEST_F(DragKinds, DeletingAStartedDragEndsNothing) {
  element.dragInt = 1;
  qoDragInt* drag = new qoDragInt();
  drag->start(&event, &element, 9, 0, 10, 1.0);
  log.clear();
  // The destructor does not end the drag: no release, no end call, no command. An owner that wants
  // these has to call end first.
  delete drag;
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.commands(), kNothingPosted);
}

// The integer and floating kinds begin with an empty range of 0 to 0, so their limits mean nothing
// until start sets them. A key of -1 marks a note without a key.
TEST_F(DragKinds, DefaultsBeforeTheStart) {
  qoDragInt dragInt;
  EXPECT_EQ(dragInt.startValue, 0);
  EXPECT_DOUBLE_EQ(dragInt.step, 1.0);
  EXPECT_EQ(dragInt.minimum, 0);
  EXPECT_EQ(dragInt.maximum, 0);
  qoDragDouble dragDouble;
  EXPECT_DOUBLE_EQ(dragDouble.factor, 1.0);
  EXPECT_DOUBLE_EQ(dragDouble.minimum, 0.0);
  EXPECT_DOUBLE_EQ(dragDouble.maximum, 0.0);
  qoDragValue value;
  EXPECT_EQ(value.element, nullptr);
  EXPECT_DOUBLE_EQ(value.factor, 1.0);
  EXPECT_EQ(value.itemId, 0);
  qoDragNote note;
  EXPECT_EQ(note.element, nullptr);
  EXPECT_EQ(note.key, -1);
  EXPECT_EQ(note.itemId, 0);
}
