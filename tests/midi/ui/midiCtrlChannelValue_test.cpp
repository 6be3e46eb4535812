#include "midiCtrlChannelValue.h"

#include <gtest/gtest.h>

#include <memory>

#include "midiModuleChannel.h"
#include "midiParamValues.h"
#include "midiStripTestDef.h"
#include "../../base/ui/qowSkinTestUtil.h"
#include "muiMain.h"
#include "qoDragOp.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"

namespace midiCtrlChannelValueTest {

using namespace midiStripTestDef;

// Counts the documents the module windows mark modified.
class RecordingHost : public muiMain {
public:
  bool markModified() override {
    ++marks;
    return true;
  }
  int marks = 0;
};

// A module on the fake port with the test strip; the channel's values are
// read back through the channel itself.
class ChannelValueFixture : public ::testing::Test {
protected:
  void SetUp() override {
    fillStrip(module.definition);
    port = module.addPort();
    ASSERT_NE(port, nullptr);
    port->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }
  midiModuleChannel* channel(int n) { return port->channelAt(n); }
  midiParamValues* stored(int n, const char* name) {
    mdefSegment* part = module.definition.chSegments.get(0);
    return channel(n)->channelValues(part, part->findParam(qoStr(name)));
  }

  FakePort fake;
  midiModule module;
  midiModulePort* port = nullptr;
};

// Cells that are not channel values (the channel text, the program), a
// number past the strip or before it, and no channel leave the control
// reset even after it was bound: no range, no value, nothing sent.
TEST_F(ChannelValueFixture, BindingACellThatIsNoValueResetsTheControl) {
  struct Case {
    int item;
    bool withChannel;
  };
  const Case cases[] = {{0, true}, {1, true}, {5, true}, {-1, true}, {2, false}};
  for (const Case& c : cases) {
    midiCtrlChannelValue control(&module);
    ASSERT_TRUE(control.bindValue(2, channel(0)));
    ASSERT_TRUE(control.setValue(10));
    ASSERT_EQ(control.maximum(), 63);
    EXPECT_FALSE(control.bindValue(c.item, c.withChannel ? channel(0) : nullptr)) << c.item;
    EXPECT_EQ(control.minimum(), 0) << c.item;
    EXPECT_EQ(control.maximum(), 0) << c.item;
    EXPECT_EQ(control.value(), 0) << c.item;
    EXPECT_EQ(control.centre, 0) << c.item;
    EXPECT_EQ(control.offset, 0) << c.item;
    EXPECT_EQ(control.subType, 0) << c.item;
    EXPECT_FALSE(control.setValue(5)) << c.item;
    fake.forget();
    EXPECT_FALSE(control.send()) << c.item;
    EXPECT_TRUE(fake.sent().empty()) << c.item;
  }
  EXPECT_EQ(stored(0, "pan")->get(0), 74);  // the reset left the value alone
}

// Shown values are the stored ones minus the display offset (the sum of
// both offset texts); a value past either end stores that end.
TEST_F(ChannelValueFixture, TheDisplayOffsetShiftsWhatIsStored) {
  struct Case {
    int item;
    const char* name;
    int set;
    int stored;
    int shown;
  };
  const Case cases[] = {
      {2, "pan", 10, 74, 10},    {2, "pan", 63, 127, 63},  {2, "pan", 100, 127, 63},
      {2, "pan", -64, 0, -64},   {2, "pan", -100, 0, -64}, {4, "pan", 0, 72, 0},
      {4, "pan", 55, 127, 55},   {4, "pan", 90, 127, 55},  {3, "vol", 100, 100, 100},
      {3, "vol", 300, 127, 127}, {3, "vol", -3, 0, 0},
  };
  for (const Case& c : cases) {
    midiCtrlChannelValue control(&module);
    ASSERT_TRUE(control.bindValue(c.item, channel(2)));
    EXPECT_TRUE(control.setValue(c.set));
    EXPECT_EQ(stored(2, c.name)->get(0), c.stored) << c.item << " " << c.set;
    EXPECT_EQ(control.value(), c.shown) << c.item << " " << c.set;
  }
  // The centre is the value's default shown: pan 64 is 0, volume 100.
  midiCtrlChannelValue pan(&module), volume(&module), pan2(&module);
  pan.bindValue(2, channel(0));
  volume.bindValue(3, channel(0));
  pan2.bindValue(4, channel(0));
  EXPECT_EQ(pan.centre, 0);
  EXPECT_EQ(pan.offset, 64);
  EXPECT_EQ(volume.centre, 100);
  EXPECT_EQ(pan2.centre, -8);
  EXPECT_EQ(pan2.offset, 72);
  EXPECT_EQ(pan2.minimum(), -72);
}

// Send gives the raw stored value to the channel's controller; apply
// sends too and marks the document through the sound side's host (with no
// host it still sends).
TEST_F(ChannelValueFixture, SendAndApplyReachTheDeviceAndTheDocument) {
  midiCtrlChannelValue control(&module);
  ASSERT_TRUE(control.bindValue(2, channel(3)));
  control.setValue(-10);
  EXPECT_TRUE(control.send());
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 10, 54}}));

  fake.forget();
  RecordingHost host;
  muiMain* before = muiMain::install(&host);
  EXPECT_TRUE(control.apply());
  EXPECT_EQ(host.marks, 1);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 10, 54}}));
  muiMain::install(nullptr);
  fake.forget();
  EXPECT_TRUE(control.apply());
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 10, 54}}));
  muiMain::install(before);
}


// The sub-control is made by type, lies over the control wherever it is
// put, and goes with releaseSubControl; another type makes none.
TEST_F(ChannelValueFixture, SubControlsByType) {
  struct Case {
    int type;
    int kind;  // 0: none made
  };
  const Case cases[] = {{1, 39}, {2, 41}, {3, 43}, {0, 0}, {4, 0}, {-1, 0}};
  for (const Case& c : cases) {
    midiCtrlChannelValue control(&module);
    control.setBounds(5, 6, 40, 30);
    EXPECT_TRUE(control.createSubControl(c.type)) << c.type;
    EXPECT_EQ(control.subType, c.kind ? c.type : 0) << c.type;
    ASSERT_EQ(control.subControl != nullptr, c.kind != 0) << c.type;
    if (!c.kind) continue;
    EXPECT_EQ(control.subControl->kind, c.kind);
    EXPECT_EQ(control.subControl->rect.x, 5);
    control.setBounds(50, 60, 70, 20);
    EXPECT_EQ(control.subControl->rect.x, 50);
    EXPECT_EQ(control.subControl->rect.width, 70);
    EXPECT_TRUE(control.releaseSubControl());
    EXPECT_EQ(control.subControl, nullptr);
    EXPECT_EQ(control.subType, 0);
  }
}

// Each sub-control draws at the control's place with the control's shown
// value and range: the same steps as the skinned control itself drawn with
// them.
TEST_F(ChannelValueFixture, TheSubControlDrawsTheShownValueAndRange) {
  skinctl::SkinFixture skin;
  skinctl::SkinStyle style;
  for (int n = 1; n <= 8; ++n) skin.put(skin.skin->darkStyle, n, 10 + n, 10);
  for (int type = 1; type <= 3; ++type) {
    midiCtrlChannelValue control(&module);
    control.setOwner(&style);
    ASSERT_TRUE(control.bindValue(2, channel(0)));  // pan -64..63
    control.setValue(-20);
    control.setBounds(30, 40, 120, 24);
    ASSERT_TRUE(control.createSubControl(type));
    skinctl::SkinDraw shown;
    EXPECT_TRUE(control.draw(&shown, 10, 5));

    std::unique_ptr<qoCtrl> reference;
    if (type == 1) reference.reset(new qowSkinImageLabel());
    if (type == 2) reference.reset(new qowSkinSlider());
    if (type == 3) reference.reset(new qowSkinToggle());
    reference->setOwner(&style);
    reference->setBounds(30, 40, 120, 24);
    skinctl::SkinDraw expected;
    if (type == 1) static_cast<qowSkinImageLabel*>(reference.get())->drawAtOrigin(&expected, 10, 5, -64, 63, -20);
    if (type == 2) static_cast<qowSkinSlider*>(reference.get())->drawAtOrigin(&expected, 10, 5, -64, 63, -20);
    if (type == 3) static_cast<qowSkinToggle*>(reference.get())->drawAtOrigin(&expected, 10, 5, -64, 63, -20);
    EXPECT_FALSE(expected.calls.empty()) << type;
    EXPECT_EQ(shown.calls, expected.calls) << type;
  }
  // No sub-control: nothing drawn.
  midiCtrlChannelValue bare(&module);
  bare.setBounds(30, 40, 120, 24);
  skinctl::SkinDraw none;
  EXPECT_TRUE(bare.draw(&none, 0, 0));
  EXPECT_TRUE(none.calls.empty());
}

// A knob drag moves the value by (maximum - minimum) / 128 per pixel up;
// a fader drag needs a fader to follow.
TEST_F(ChannelValueFixture, DragsFollowThePointer) {
  ctrlkind::PostBox posts;
  midiCtrlChannelValue control(&module);
  ASSERT_TRUE(control.bindValue(3, channel(0)));  // volume 0..127, at 100
  qoCtrlEvent event;
  ctrlkind::pointAt(event, posts, qoCtrlEvent::kPress, 10, 100);
  std::unique_ptr<qoDragOp> knob(control.beginDrag(&event, 1));
  ASSERT_NE(knob, nullptr);
  event.kind = qoCtrlEvent::kMove;
  event.y = 90;
  knob->move();
  EXPECT_EQ(control.value(), 109);  // 10 pixels of 127 / 128, truncated
  knob->end();
  EXPECT_EQ(control.beginDrag(&event, 2), nullptr);  // no fader made
  EXPECT_EQ(control.beginDrag(&event, 3), nullptr);
  EXPECT_EQ(control.beginDrag(nullptr, 1), nullptr);
}

// A fader drag follows the pointer along the fader's track; the end of a
// drag marks the document through the host.
TEST_F(ChannelValueFixture, AFaderDragFollowsTheTrack) {
  ctrlkind::PostBox posts;
  midiCtrlChannelValue control(&module);
  ASSERT_TRUE(control.bindValue(3, channel(0)));  // volume 0..127
  control.setBounds(0, 0, 300, 20);
  ASSERT_TRUE(control.createSubControl(2));
  int start = 0, length = 0;
  static_cast<qowSkinSlider*>(control.subControl.get())->trackGeometry(control.rect, 0, 127, &start, &length);
  ASSERT_GT(length, 0);
  RecordingHost host;
  muiMain* before = muiMain::install(&host);
  qoCtrlEvent event;
  ctrlkind::pointAt(event, posts, qoCtrlEvent::kPress, start, 10);
  std::unique_ptr<qoDragOp> fader(control.beginDrag(&event, 2));
  ASSERT_NE(fader, nullptr);
  event.kind = qoCtrlEvent::kMove;
  event.x = start + length;
  fader->move();
  EXPECT_EQ(control.value(), 127);
  fader->end();
  EXPECT_GE(host.marks, 1);
  muiMain::install(before);
}

}  // namespace midiCtrlChannelValueTest
