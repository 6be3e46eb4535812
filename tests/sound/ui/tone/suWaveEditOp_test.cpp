#include <gtest/gtest.h>

#include <windows.h>

#include "../controls/suControlTestUtil.h"
#include "suGuiwWaveView.h"
#include "suWaveData.h"
#include "suWaveEditOp.h"
#include "waveOpContext.h"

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
