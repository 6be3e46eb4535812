#include "midiCtrlChannelValue.h"

#include <gtest/gtest.h>

#include "midiModuleChannel.h"
#include "midiParamValues.h"
#include "midiStripTestDef.h"
#include "muiMain.h"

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

}  // namespace midiCtrlChannelValueTest
