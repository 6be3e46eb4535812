// The tone editor's edit state on the voice set-up: sound state, edit
// mode, formant link, the shared frequency axis and the current frame and
// filter frame; what reset and clearPicks give back, and that none of it
// reaches the stored record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoByteBuffer.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suNoiseGen.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPartialGen.h"
#include "suPcmGen.h"
#include "suToneLayerSet.h"
#include "suVoiceSetup.h"

namespace {

// Every edit-state value the set-up keeps away from its reset value (the
// axis is the analysis set's, which keeps its own).
void editStateTouch(suVoiceSetup& setup, suWaveGen* frame, suToneLayerSet* filter) {
  setup.setSoundState(1);
  setup.setEditMode(4);
  setup.setFormantLinked(true);
  setup.setCurrentFrame(frame);
  setup.setCurrentFilterFrame(filter);
}

std::vector<uint8_t> editStateRecord(suVoiceSetup& setup) {
  suObjWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeVoiceSetup(&out, setup));
  return suObjBytesOf(out);
}

}  // namespace

TEST(suVoiceSetupEditState, ResetGivesTheStartingState) {
  suPartialGen frame;
  suToneLayerSet filter;
  suVoiceSetup setup;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(0, setup.soundState());
    EXPECT_EQ(2, setup.editMode());
    EXPECT_FALSE(setup.formantLinked());
    EXPECT_EQ(nullptr, setup.currentFrame());
    EXPECT_EQ(0, setup.currentFrameKind());
    EXPECT_EQ(nullptr, setup.currentFilterFrame());
    editStateTouch(setup, &frame, &filter);
    EXPECT_TRUE(setup.reset());
  }
}

// Each value reads back and sits in the set-up's field it is kept in.
TEST(suVoiceSetupEditState, ValuesLiveInTheirFields) {
  suVoiceSetup setup;
  for (uint8_t state : {1, 2, 0}) {
    EXPECT_TRUE(setup.setSoundState(state));
    EXPECT_EQ(state, setup.soundState());
    EXPECT_EQ(state, setup.trailing[0]);
  }
  for (int32_t mode : {1, 3, 5, 2}) {
    EXPECT_TRUE(setup.setEditMode(mode));
    EXPECT_EQ(mode, setup.editMode());
    EXPECT_EQ(mode, setup.viewCode);
  }
  EXPECT_TRUE(setup.setFormantLinked(true));
  EXPECT_TRUE(setup.formantLinked());
  EXPECT_EQ(1, setup.switches[0]);
  EXPECT_TRUE(setup.setFormantLinked(false));
  EXPECT_EQ(0, setup.switches[0]);
  // The other switches and the second trailing byte are not touched.
  EXPECT_EQ(0, setup.switches[1]);
  EXPECT_EQ(1, setup.switches[2]);
  EXPECT_EQ(1, setup.switches[3]);
  EXPECT_EQ(0, setup.trailing[1]);
}

// The axis start is held inside 0 .. 20000 - width, and the visible range
// is that start with the analysis set's window width.
TEST(suVoiceSetupEditState, AxisStartIsHeldInsideTheAxis) {
  suVoiceSetup setup;
  const int32_t width = setup.spectrum.rangeWidth;
  ASSERT_GT(width, 0);
  ASSERT_LT(width, 20000);
  struct {
    int32_t asked, start;
  } cases[] = {{0, 0}, {500, 500}, {-300, 0}, {20000 - width, 20000 - width}, {19999, 20000 - width}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_TRUE(setup.setAxisStart(c.asked));
    EXPECT_EQ(c.start, setup.axisStart());
    int32_t start = -1, length = -1;
    EXPECT_TRUE(setup.visibleRange(&start, &length));
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(width, length);
    // The analysis set draws the same window.
    EXPECT_EQ(c.start, setup.spectrum.rangeStart);
  }
}

TEST(suVoiceSetupEditState, CurrentFrameKindFollowsTheFrame) {
  std::unique_ptr<suWaveGen> frames[] = {
      std::make_unique<suPartialGen>(), std::make_unique<suNoiseGen>(),
      std::make_unique<suBasicWaveGen>(), std::make_unique<suPcmGen>(),
      std::make_unique<suDiscGen>()};
  suVoiceSetup setup;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(setup.setCurrentFrame(frames[i].get()));
    EXPECT_EQ(frames[i].get(), setup.currentFrame());
    EXPECT_EQ(i + 1, setup.currentFrameKind());
  }
  EXPECT_TRUE(setup.setCurrentFrame(nullptr));
  EXPECT_EQ(0, setup.currentFrameKind());
}

// Clearing the filter frame leaves the current frame; clearPicks forgets
// both with the picks, so a layer's frames can be deleted next.
TEST(suVoiceSetupEditState, ClearsForgetTheFrames) {
  suDiscGen frame;
  suToneLayerSet filter;
  suVoiceSetup setup;
  setup.setCurrentFrame(&frame);
  setup.setCurrentFilterFrame(&filter);
  EXPECT_EQ(&filter, setup.currentFilterFrame());
  EXPECT_TRUE(setup.clearCurrentFilterFrame());
  EXPECT_EQ(nullptr, setup.currentFilterFrame());
  EXPECT_EQ(&frame, setup.currentFrame());
  setup.setCurrentFilterFrame(&filter);
  setup.setPickB(7);
  EXPECT_TRUE(setup.clearPicks());
  EXPECT_EQ(nullptr, setup.currentFrame());
  EXPECT_EQ(nullptr, setup.currentFilterFrame());
  EXPECT_EQ(0, setup.pickB);
  // The rest of the edit state stays.
  setup.setSoundState(1);
  setup.setFormantLinked(true);
  setup.clearPicks();
  EXPECT_EQ(1, setup.soundState());
  EXPECT_TRUE(setup.formantLinked());
}

// The edit state is the editor's working state: the stored record of a
// set-up with every value changed is the record of a fresh one.
TEST(suVoiceSetupEditState, NotStoredInTheRecord) {
  suPartialGen frame;
  suToneLayerSet filter;
  suVoiceSetup plain;
  suVoiceSetup edited;
  const std::vector<uint8_t> before = editStateRecord(plain);
  editStateTouch(edited, &frame, &filter);
  EXPECT_EQ(before, editStateRecord(edited));
}
