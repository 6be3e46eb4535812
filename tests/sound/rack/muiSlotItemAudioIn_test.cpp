// The rack's audio input item on the fake wave device: the twin of the
// output item over the recording list, the workstation's input format and
// the capture road to the host.
#include "muiSlotItemAudioIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "muiSlotItemAudioFixture.h"

namespace muiSlotItemAudioInTest {

using namespace muiSlotItemAudioTest;
typedef muiSlotItemAudioTest::Fixture<InDirection> Fixture;

// The workstation's input format is set before the device opens; each
// captured block reaches the host with its frames, rate and type code
// after phase 1, and phase 2 never does.
TEST(muiSlotItemAudioIn, CapturedBlocksGoToTheHostAfterPhaseOne) {
  Fixture f;
  f.bind(1);
  f.item().format.setFrames(1024);
  ASSERT_TRUE(f.item().openDevice());
  EXPECT_EQ(f.host.calls(), std::vector<std::string>({"input format 44100 1024 opens 0"}));
  EXPECT_EQ(f.wave.lastDevice, 1);
  EXPECT_TRUE(f.rack.audioInRunning.load());
  EXPECT_EQ(f.rack.workstation.framesOf(2), 1024);
  ASSERT_TRUE(f.item().startDevice());
  EXPECT_FALSE(f.item().isStopped());
  f.host.clear();
  EXPECT_EQ(f.wave.record(2), 2);
  EXPECT_EQ(f.host.calls(), std::vector<std::string>({"capture phase 1", "capture 1024 44100 7",
                                                      "capture phase 1", "capture 1024 44100 7"}));
  EXPECT_TRUE(f.item().closeDevice());
  EXPECT_FALSE(f.item().open);
  EXPECT_FALSE(f.rack.audioInRunning.load());
}

// The property command reopens the device with the chosen format on OK
// and keeps it on cancel; without a device there is no dialog.
TEST(muiSlotItemAudioIn, SoundSettingsReopenOnOkAndKeepOnCancel) {
  Fixture f;
  EXPECT_FALSE(f.item().soundSettings());
  EXPECT_EQ(asked, 0);
  f.bind(0);
  ASSERT_TRUE(f.item().openDevice());
  ASSERT_TRUE(f.item().startDevice());
  button = IDCANCEL;
  bufferEntry = 2;
  EXPECT_FALSE(f.item().soundSettings());
  EXPECT_EQ(f.item().format.framesPerBuffer, 2048);
  EXPECT_EQ(f.wave.count("open"), 1);
  EXPECT_FALSE(f.item().isStopped());
  button = IDOK;
  EXPECT_TRUE(f.item().soundSettings());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(f.item().format.framesPerBuffer, 1024);
  EXPECT_EQ(f.wave.count("open"), 2);
  EXPECT_EQ(f.wave.count("close"), 1);
  EXPECT_FALSE(f.item().isStopped());
  EXPECT_EQ(f.rack.workstation.framesOf(2), 1024);
}

// A device that opens but does not start after the dialog is closed again:
// the dialog answers false (logged).
TEST(muiSlotItemAudioIn, AFailingStartAfterTheDialogClosesTheDevice) {
  Fixture f;
  f.bind(0);
  f.wave.inStartResult = MMSYSERR_ERROR;
  qoTraceCapture trace;
  muiSelInInfo second;
  second.assign(*f.rack.audioInChoices.at(1));
  EXPECT_FALSE(f.item().chooseDevice(second));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(f.item().open);
  EXPECT_TRUE(f.item().isStopped());
  EXPECT_FALSE(f.rack.audioInRunning.load());
  EXPECT_EQ(f.wave.count("close"), 1);
  EXPECT_NE(trace.contents().find("E:muiSlotItemAudioIn:4"), std::string::npos);
}

// The input has no sound test: a press where the output has its picture
// captures nothing; a double click with either button opens the settings.
TEST(muiSlotItemAudioIn, NoSoundTestAndDoubleClicksOpenTheSettings) {
  Fixture f;
  f.item().size.set(120, 18);
  f.bind(0);
  button = IDCANCEL;
  EXPECT_TRUE(f.item().onMouseDown(6, 9, 1, 0));
  EXPECT_FALSE(f.item().captured);
  EXPECT_TRUE(f.item().onDoubleClick(6, 9, 2, 0));
  EXPECT_TRUE(f.item().onDoubleClick(60, 9, 1, 0));
  EXPECT_EQ(asked, 2);
}

}  // namespace muiSlotItemAudioInTest
