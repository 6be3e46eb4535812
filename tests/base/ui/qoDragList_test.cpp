/*
 * Checks the list that owns running drags and hands each pointer's moves and release to the drag
 * started with that pointer's event. Drags that count their deletions test ownership, order and
 * lookup. The real kinds are then run from press to release through the list's start functions,
 * followed by moveFor and finishFor. The tests keep two ways out of the list apart: finishing ends
 * a drag and then deletes it, while removing, clearing or destroying the list deletes it without
 * ending it.
 */
#include "qoDragList.h"

#include <gtest/gtest.h>

#include "qoDragKinds.h"
#include "qoDragTestUtil.h"

namespace {

// A drag that counts its deletions and logs its end.
class CountedDrag : public qoDragOp {
public:
  // The counter belongs to the fixture, so it can still be read after the drag has been deleted.
  CountedDrag(DragLog* log, const char* name, int* deleted)
      : log(log), name(name), deleted(deleted) {}
  ~CountedDrag() override { ++*deleted; }
  // Logs first, then lets the base class end the drag. Neither begin nor end of the base adds to
  // the log here, so the logs of these drags hold only their own lines.
  bool end() override {
    log->push_back(std::string("end ") + name);
    return qoDragOp::end();
  }
  bool move() override {
    log->push_back(std::string("move ") + name);
    return true;
  }

  DragLog* log;
  const char* name;
  int* deleted;
};

// Two pointers over one host window: the mouse and a touch contact.
class DragList : public ::testing::Test {
protected:
  DragList() : host(&log), element(&log, &mouse) {
    mouse.pointerId = qoCtrlEvent::kMousePointer;
    mouse.window = &host;
    mouse.x = 10;
    mouse.y = 20;
    touch.pointerId = 5;
    touch.window = &host;
    touch.x = 70;
    touch.y = 80;
    element.host = &host;
  }

  // Without an event the drag is never begun and belongs to no pointer, which is enough for tests
  // of order and deletion. With one, findByEvent can find it.
  CountedDrag* counted(const char* name, qoCtrlEvent* event = nullptr) {
    CountedDrag* drag = new CountedDrag(&log, name, &deleted);
    if (event) drag->begin(event, nullptr, 0);
    return drag;
  }

  DragLog log;
  DragHostWin host;
  qoCtrlEvent mouse;
  qoCtrlEvent touch;
  RecCtrl element;
  int deleted = 0;
};

typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

}  // namespace

TEST_F(DragList, EachPointerDrivesItsOwnDrag) {
  qoDragList list;
  // append returns the pointer it was given, and from here the list owns the drag.
  qoDragOp* a = list.append(counted("a", &mouse));
  qoDragOp* b = list.append(counted("b", &touch));
  EXPECT_EQ(list.findByEvent(&mouse), a);
  EXPECT_EQ(list.findByEvent(&touch), b);

  EXPECT_EQ(list.moveFor(&touch), 1);
  EXPECT_EQ(list.moveFor(&mouse), 1);
  // Ends the drag, then takes it out and deletes it, so b must not be dereferenced after this
  // line.
  EXPECT_EQ(list.finishFor(&touch), 1);
  EXPECT_EQ(log, DragLog({"move b", "move a", "end b"}));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0), a);
  EXPECT_EQ(list.findByEvent(&touch), nullptr);
}

TEST_F(DragList, MoveAndFinishWithoutADragDoNothing) {
  qoDragList list;
  list.append(counted("a", &mouse));
  // The mouse's drag is not used for the touch contact; 0 tells the caller that no drag took the
  // event.
  EXPECT_EQ(list.moveFor(&touch), 0);
  EXPECT_EQ(list.finishFor(&touch), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(deleted, 0);
}

TEST_F(DragList, InsertLimitsTheIndex) {
  qoDragList list;
  qoDragOp* middle = list.append(counted("middle"));
  // An index of -3 is raised to 0, and 99 is lowered to the current count, which appends.
  qoDragOp* front = list.insert(-3, counted("front"));
  qoDragOp* back = list.insert(99, counted("back"));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0), front);
  EXPECT_EQ(list.at(1), middle);
  EXPECT_EQ(list.at(2), back);
  // Reading does not limit the index as insert does: out of range gives null.
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.indexOf(back), 2);
  EXPECT_EQ(list.indexOf(nullptr), -1);
  // A null drag is refused and takes up no entry.
  EXPECT_EQ(list.append(nullptr), nullptr);
  EXPECT_EQ(list.count(), 3);
}

TEST_F(DragList, RemoveAtDeletesOnlyAnExistingEntry) {
  qoDragList list;
  list.append(counted("a"));
  qoDragOp* b = list.append(counted("b"));
  // Index 2 equals the count and is one past the last entry.
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0), b);
  EXPECT_TRUE(log.empty());  // removed without ending
}

TEST_F(DragList, ADragListedTwiceIsRemovedEverywhereAndDeletedOnce) {
  qoDragList list;
  qoDragOp* twice = counted("twice");
  list.append(twice);
  list.append(counted("other"));
  list.append(twice);
  // Both entries go but the drag is deleted once; deleting per entry would free it twice.
  EXPECT_TRUE(list.remove(twice));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(list.count(), 1);
  // The drag no longer exists here; its address is only compared, never followed.
  EXPECT_EQ(list.indexOf(twice), -1);
  // A drag not in the list is left alone.
  CountedDrag outside(&log, "outside", &deleted);
  // Also answers true when the drag was not listed. This one lives on the stack, so the list must
  // not delete it.
  EXPECT_TRUE(list.remove(&outside));
  EXPECT_EQ(deleted, 1);
}

TEST_F(DragList, ClearAndDestructionDeleteWithoutEnding) {
  {
    qoDragList list;
    qoDragOp* twice = counted("twice", &mouse);
    list.append(twice);
    list.append(counted("b", &touch));
    list.append(twice);
    EXPECT_TRUE(list.clear());
    EXPECT_EQ(list.count(), 0);
    // Three entries but two different drags, so two deletions.
    EXPECT_EQ(deleted, 2);
    // Left in the list on purpose: the list's destructor deletes it at the closing brace and
    // brings the count to 3.
    list.append(counted("c", &mouse));
  }
  EXPECT_EQ(deleted, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(DragList, RemoveForDropsTheDragsOfAnElementWithoutEndingThem) {
  RecCtrl other(&log, &mouse);
  qoDragList list;
  // The entries alternate between the elements, so the removal has to skip one it keeps and still
  // find the next match behind it.
  list.startPress(&mouse, &element);
  qoDragOp* kept = list.startPress(&touch, &other);
  list.startApply(&touch, &element);
  qoDragOp* onTarget = list.startInt(&mouse, &element, 4, 0, 100, 1.0);
  log.clear();
  EXPECT_TRUE(list.removeFor(&element));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.at(0), kept);
  EXPECT_EQ(list.at(1), onTarget);  // the integer kind is for no element
  EXPECT_TRUE(log.empty());         // no release, no up
  EXPECT_EQ(host.commands(), Posts());
}

TEST_F(DragList, FinishAllEndsEveryDragInOrder) {
  qoDragList list;
  list.append(counted("a", &mouse));
  list.append(counted("b", &touch));
  EXPECT_TRUE(list.finishAll());
  EXPECT_EQ(log, DragLog({"end a", "end b"}));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(deleted, 2);
}

TEST_F(DragList, ForwardIsStartedOnlyWhenTheElementTakesThePress) {
  qoDragList list;
  element.downAnswer = 0;
  // The element is asked with a press first. Its answer of 0 means that no drag is listed and no
  // capture taken, as the single "down" in the log shows.
  EXPECT_EQ(list.startForward(&mouse, &element), nullptr);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(log, DragLog({"down 10 20"}));
  EXPECT_EQ(list.startForward(&mouse, nullptr), nullptr);
  EXPECT_EQ(list.count(), 0);

  log.clear();
  element.downAnswer = 1;
  qoDragOp* drag = list.startForward(&mouse, &element);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(list.at(0), drag);
  mouse.y = 25;
  EXPECT_EQ(list.moveFor(&mouse), 1);
  EXPECT_EQ(list.finishFor(&mouse), 1);
  // The press comes from the list, the capture and the first move from the drag's own start.
  EXPECT_EQ(log, DragLog({"down 10 20", "capture", "move 10 20", "move 10 25", "up 10 25",
                          "release"}));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(DragList, CaptureOnlyHoldsTheMouse) {
  qoDragList list;
  ASSERT_NE(list.startCapture(&mouse), nullptr);
  EXPECT_EQ(list.finishFor(&mouse), 1);
  EXPECT_EQ(log, DragLog({"capture", "release"}));
}

TEST_F(DragList, ClickPostsItsIdAfterTheNote) {
  qoDragList list;
  qoDragOp* drag = list.startClick(&mouse, &element, 7);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->itemId, 7);
  EXPECT_EQ(list.finishFor(&mouse), 1);
  EXPECT_EQ(log, DragLog({"capture", "release", "note 10 20"}));
  EXPECT_FALSE(element.commandBeforeNote);
  EXPECT_EQ(host.commands(), Posts({{7, 0}}));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(DragList, IntDragFromPressToRelease) {
  qoDragList list;
  element.dragInt = 50;
  ASSERT_NE(list.startInt(&mouse, &element, 12, 0, 127, 1.0), nullptr);
  // From 20 to 10 is 10 pixels up: 10 * 127 / 128 = 9.92, cut to 9, so 50 becomes 59.
  mouse.y = 10;  // 10 pixels up
  EXPECT_EQ(list.moveFor(&mouse), 1);
  // Counted from the press at 20 and not from the last move: 50 - 99 is below the range and gives
  // 0.
  mouse.y = 120;  // 100 pixels down
  EXPECT_EQ(list.moveFor(&mouse), 1);
  EXPECT_EQ(list.finishFor(&mouse), 1);
  EXPECT_EQ(log, DragLog({"dragIntValue 12", "capture", "setDragInt 12 59", "setDragInt 12 0",
                          "release", "endDragInt 12"}));
  EXPECT_EQ(host.commands(), Posts({{12, 0}}));
}

TEST_F(DragList, DoubleDragFromPressToRelease) {
  qoDragList list;
  element.dragDouble = 0.25;
  ASSERT_NE(list.startDouble(&mouse, &element, 2, 0.0, 1.0), nullptr);
  // One pixel is worth the whole range of 1.0, so one down from 0.25 ends at the maximum and one
  // up from the press at the minimum.
  mouse.y = 21;
  list.moveFor(&mouse);
  mouse.y = 19;
  list.moveFor(&mouse);
  list.finishFor(&mouse);
  EXPECT_EQ(log, DragLog({"dragDoubleValue 2", "capture", "setDragDouble 2 1.0000",
                          "setDragDouble 2 0.0000", "release", "endDragDouble 2"}));
  EXPECT_EQ(host.commands(), Posts({{2, 0}}));
}

TEST_F(DragList, ValueApplyPressAndStepFromPressToRelease) {
  qoDragList list;
  element.current = 100;
  element.hi = 1000;
  ASSERT_NE(list.startValue(&mouse, &element, 2.0), nullptr);
  // Three pixels up at 2.0 a pixel add 6 to 100. The pointer stays at y 17 for the later steps of
  // this test.
  mouse.y = 17;
  list.moveFor(&mouse);
  list.finishFor(&mouse);
  EXPECT_EQ(log, DragLog({"capture", "setValue 106", "apply", "release", "applyAndNotify"}));

  log.clear();
  // The element expects the mouse event, so its log marks calls with the touch event as "(other
  // event)".
  ASSERT_NE(list.startApply(&touch, &element), nullptr);
  list.finishFor(&touch);
  // A touch contact needs no capture.
  EXPECT_EQ(log, DragLog({"move 70 80 (other event)", "apply", "applyAndNotify"}));

  log.clear();
  ASSERT_NE(list.startPress(&mouse, &element), nullptr);
  list.moveFor(&mouse);
  list.finishFor(&mouse);
  EXPECT_EQ(log, DragLog({"down 10 17", "capture", "up 10 17", "release"}));

  log.clear();
  // Starts from the 106 left by the value drag and stays far below the maximum of 1000, so it goes
  // to 107 without wrapping.
  ASSERT_NE(list.startStep(&mouse, &element), nullptr);
  list.finishFor(&mouse);
  EXPECT_EQ(log, DragLog({"setValue 107", "applyAndNotify", "capture", "up 10 17", "release"}));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(host.commands(), Posts());
}

TEST_F(DragList, EachPointerHoldsItsOwnKeyUntilItsRelease) {
  KeyRecCtrl keyboard(&log, &mouse);
  qoDragList list;
  ASSERT_NE(list.startNote(&mouse, &keyboard, 60), nullptr);
  ASSERT_NE(list.startNote(&touch, &keyboard, 64), nullptr);
  EXPECT_EQ(log, DragLog({"capture"}));  // a touch contact needs none
  mouse.x = 300;
  EXPECT_EQ(list.moveFor(&mouse), 1);
  EXPECT_TRUE(keyboard.keys.empty());

  // The contact that pressed second is released first. Only its own key 64 is handed over; 60
  // stays held by the mouse.
  EXPECT_EQ(list.finishFor(&touch), 1);
  EXPECT_EQ(keyboard.keys, std::vector<int>({64}));
  EXPECT_EQ(list.finishFor(&mouse), 1);
  EXPECT_EQ(keyboard.keys, std::vector<int>({64, 60}));
  EXPECT_EQ(log, DragLog({"capture", "note 70 80 (other event)", "release", "note 300 20"}));
  EXPECT_EQ(list.count(), 0);
  // The drag is gone after its release, so a second release finds nothing and no key is handed
  // over twice.
  EXPECT_EQ(list.finishFor(&mouse), 0);
  EXPECT_EQ(keyboard.keys.size(), 2u);
  EXPECT_EQ(host.commands(), Posts());
}

TEST_F(DragList, NotesOfAnElementThatGoesAwayAreDroppedUnreleased) {
  KeyRecCtrl keyboard(&log, &mouse);
  qoDragList list;
  list.startNote(&mouse, &keyboard, 60);
  log.clear();
  // The element is not called while its drags are dropped, so this can be used when it is about to
  // go away.
  EXPECT_TRUE(list.removeFor(&keyboard));
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(keyboard.keys.empty());
  EXPECT_TRUE(log.empty());
}
