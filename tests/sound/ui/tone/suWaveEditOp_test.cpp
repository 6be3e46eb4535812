#include <gtest/gtest.h>

#include <windows.h>

#include "../controls/suControlTestUtil.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "suWaveEditOp.h"
#include "waveOpContext.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"

#include <algorithm>
#include <vector>

namespace {

// An edit that adds 1 to every sample of the target (16-bit mono), so that
// each apply without the initial backup would show.
class AddOneOp : public suWaveEditOp {
public:
  bool apply() override {
    ++applied;
    for (int i = targetStart; i < targetStart + targetLength; ++i) reinterpret_cast<int16_t*>(wave->data)[i] += 1;
    return true;
  }
  int applied = 0;
};

struct EditOpRig {
  suWaveData wave;
  suGuiwWaveView view;
  sucontrols::PostBox box;
  AddOneOp op;
  EditOpRig() {
    waveOpContext ctx;
    wave.setFormatAndResize(ctx, 100, 44100.0, 2);
    for (int i = 0; i < 100; ++i) at(i) = (int16_t)(i * 10);
    view.setRect(qoRect(0, 0, 440, 200));
    view.setTotalSamples(100);
    view.setVisibleSamples(100);
    view.setSelectionModel(&wave.selection);
  }
  int16_t& at(int i) { return reinterpret_cast<int16_t*>(wave.data)[i]; }
  int changes() {
    int n = 0;
    for (auto& p : box.commands())
      if (p.first == (WPARAM)suWaveEditOp::kChangedCommand) ++n;
    return n;
  }
};

}  // namespace

TEST(suWaveEditOp, AttachTakesTheTargetAndClearsTheSelection) {
  EditOpRig rig;
  rig.wave.selection.select(20, 10);
  rig.view.captureMenuTarget(0, 0);
  ASSERT_TRUE(rig.op.attach(&rig.box, &rig.view, &rig.wave));
  EXPECT_EQ(20, rig.op.targetStart);
  EXPECT_EQ(10, rig.op.targetLength);
  EXPECT_EQ(100, rig.op.frames);
  EXPECT_FALSE(rig.wave.selection.hasSelection);
  EXPECT_TRUE(rig.op.isAttached());
  EXPECT_FALSE(rig.op.attach(&rig.box, nullptr, &rig.wave));
}

TEST(suWaveEditOp, RefreshStartsFromTheInitialBackupAndCancelRestores) {
  EditOpRig rig;
  rig.wave.selection.select(20, 10);
  rig.view.captureMenuTarget(0, 0);
  ASSERT_TRUE(rig.op.attach(&rig.box, &rig.view, &rig.wave));
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(rig.op.refresh(true));
  EXPECT_EQ(3, rig.op.applied);
  EXPECT_EQ(201, rig.at(20));  // once, not three times
  EXPECT_EQ(190, rig.at(19));
  EXPECT_EQ(3, rig.changes());
  // refresh (false) and a release without a press change nothing.
  ASSERT_TRUE(rig.op.refresh(false));
  ASSERT_TRUE(rig.op.release(nullptr));
  EXPECT_EQ(3, rig.op.applied);
  EXPECT_EQ(0, rig.changes());
  ASSERT_TRUE(rig.op.cancel());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(i * 10, rig.at(i)) << i;
  EXPECT_EQ(1, rig.changes());
  EXPECT_FALSE(rig.op.isAttached());
  // Cancelling again does nothing.
  ASSERT_TRUE(rig.op.cancel());
  EXPECT_EQ(0, rig.changes());
}

TEST(suWaveEditOp, DetachKeepsTheEdit) {
  EditOpRig rig;
  rig.view.captureMenuTarget(0, 0);  // nothing: the whole wave
  ASSERT_TRUE(rig.op.attach(&rig.box, &rig.view, &rig.wave));
  EXPECT_EQ(100, rig.op.targetLength);
  ASSERT_TRUE(rig.op.refresh(true));
  ASSERT_TRUE(rig.op.detach());
  EXPECT_EQ(991, rig.at(99));
  ASSERT_TRUE(rig.op.cancel());
  EXPECT_EQ(991, rig.at(99));
}

namespace {

// An edit that sets its target to 7000 and, while dragged, moves the
// target's end to the pointer's sample: each step puts the last one back,
// backs the new range up and edits it again, as a widening tool does.
class DragOp : public suWaveEditOp {
public:
  bool apply() override {
    for (int i = targetStart; i < targetStart + targetLength; ++i) reinterpret_cast<int16_t*>(wave->data)[i] = 7000;
    return true;
  }
  int onPress(qoCtrlEvent* event) override {
    if (!event || event->button != 1) return 0;
    return press(event, event->x, event->y) ? 1 : 0;
  }
  int onMove(qoCtrlEvent* event) override {
    if (!event || !dragging || !view) return 0;
    const int32_t end = std::max(targetStart + 1, std::min(view->sampleAtX(event->x), frames));
    restoreWorking();
    targetLength = end - targetStart;
    saveWorking(targetStart, targetLength);
    saveInitial(targetStart, targetLength);
    refresh(true);
    ++steps;
    return 1;
  }
  int steps = 0;
};

qoCtrlEvent pointerAt(qoWin* window, int x, int y, int kind) {
  qoCtrlEvent event;
  event.pointerId = qoCtrlEvent::kMousePointer;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = 1;
  event.primary = true;
  event.window = window;
  return event;
}

std::vector<int> g_menuIds;
int answerKeep(HMENU menu, UINT, int, int, HWND) {
  g_menuIds.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) g_menuIds.push_back((int)GetMenuItemID(menu, i));
  return suWaveEditOp::kKeepCommand;
}

}  // namespace

// The tool takes the pointer through the view; the drag widens and narrows
// the edit over several steps, and undoing puts back every sample, also
// those that only a later step reached.
TEST(suWaveEditOp, CancelAfterSeveralDragStepsRestoresEverySampleExactly) {
  EditOpRig rig;
  rig.wave.selection.select(20, 10);
  rig.view.captureMenuTarget(0, 0);
  DragOp* op = new DragOp();
  ASSERT_TRUE(rig.view.installTool(&rig.box, &rig.wave, op));
  EXPECT_TRUE(op->targetFound);
  qoRect area;
  ASSERT_TRUE(rig.view.waveAreaTo(&area));
  const int y = area.y + area.height / 2;
  qoCtrlEvent down = pointerAt(&rig.box, rig.view.xOfSample(30), y, qoCtrlEvent::kPress);
  rig.view.onMouseDown(&down);
  ASSERT_TRUE(op->dragging);
  for (int s : {60, 90, 40, 75}) {
    qoCtrlEvent move = pointerAt(&rig.box, rig.view.xOfSample(s), y, qoCtrlEvent::kMove);
    rig.view.onMouseMove(&move);
  }
  EXPECT_EQ(4, op->steps);
  EXPECT_EQ(7000, rig.at(20));
  EXPECT_EQ(7000, rig.at(70));
  EXPECT_EQ(800, rig.at(80));  // the narrowing step gave these back
  ASSERT_GT(rig.changes(), 0);
  ASSERT_TRUE(rig.view.endTool(false));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(i * 10, rig.at(i)) << i;
  EXPECT_EQ(1, rig.changes());
  EXPECT_EQ(nullptr, rig.view.activeTool);
}

// finish (false), a release without a press and an undo after the keep
// leave the wave, the selection and the window alone.
TEST(suWaveEditOp, FinishWithoutAcceptAndAReleaseWithoutAPressChangeNothing) {
  EditOpRig rig;
  rig.view.captureMenuTarget(0, 0);
  ASSERT_TRUE(rig.op.attach(&rig.box, &rig.view, &rig.wave));
  EXPECT_FALSE(rig.op.targetFound);
  rig.wave.selection.select(5, 3);
  ASSERT_TRUE(rig.op.refresh(false));
  qoCtrlEvent up = pointerAt(&rig.box, 10, 10, qoCtrlEvent::kRelease);
  ASSERT_TRUE(rig.op.release(&up));
  EXPECT_EQ(0, rig.op.applied);
  EXPECT_EQ(0, rig.box.releases);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(i * 10, rig.at(i)) << i;
  EXPECT_TRUE(rig.wave.selection.hasSelection);
  int32_t start = 0, length = 0;
  rig.wave.editRange(start, length);
  EXPECT_EQ(5, start);
  EXPECT_EQ(3, length);
  EXPECT_EQ(0, rig.changes());
}

// The confirmation menu through the popup menu answerer: its entries in
// order (the separator answers 0) and the chosen one posted to the window.
TEST(suWaveEditOp, TheMenuOffersKeepUndoAndCancelAndPostsTheChoice) {
  EditOpRig rig;
  rig.view.captureMenuTarget(0, 0);
  ASSERT_TRUE(rig.op.attach(&rig.box, &rig.view, &rig.wave));
  const qoPopupMenuFn before = qoPopupMenuInstall(&answerKeep);
  const bool shown = rig.op.showMenu();
  qoPopupMenuInstall(before);
  ASSERT_TRUE(shown);
  EXPECT_EQ((std::vector<int>{suWaveEditOp::kKeepCommand, suWaveEditOp::kUndoCommand, 0,
                              suWaveEditOp::kCancelCommand}),
            g_menuIds);
  const struct {
    int id;
    const char* text;
  } items[] = {{2066, "確定(&A)"}, {2067, "取り消し(&C)"}, {1002, "キャンセル"}};
  for (const auto& item : items) {
    qoMenuDrawItem* drawn = rig.op.menu.drawList.find(item.id);
    ASSERT_NE(nullptr, drawn) << item.id;
    EXPECT_STREQ(item.text, drawn->text.text());
  }
  bool keepPosted = false;
  for (auto& p : rig.box.commands())
    if (LOWORD(p.first) == suWaveEditOp::kKeepCommand) keepPosted = true;
  EXPECT_TRUE(keepPosted);
}
