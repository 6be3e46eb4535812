// What the rack's audio output and input items share, through each of
// them on the fake wave device: refusing a device the system lacks, the
// property command's cancel inside and outside a rack, and an item
// without a device.
#include "muiSlotItemAudio.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "muiSlotItemAudioFixture.h"

namespace muiSlotItemAudioSharedTest {

using namespace muiSlotItemAudioTest;

template <class Direction>
class muiSlotItemAudioBoth : public ::testing::Test {};

struct DirectionNames {
  template <class Direction>
  static std::string GetName(int) {
    return Direction::itemName;
  }
};

typedef ::testing::Types<OutDirection, InDirection> Directions;
TYPED_TEST_SUITE(muiSlotItemAudioBoth, Directions, DirectionNames);

// A name the system lacks, or no device at all, is refused before the
// device is touched; the refusal is logged under the item's name and the
// item stays closed and cannot start.
TYPED_TEST(muiSlotItemAudioBoth, OpenIsRefusedForADeviceTheSystemLacks) {
  std::string otherCase = TypeParam::firstDevice;
  for (char& c : otherCase) c = (char)tolower((unsigned char)c);
  const struct {
    const char* what;
    int kind;
    std::string name;
  } cases[] = {
      {"unknown name", 1, "Unplugged"},
      {"name of another case", 1, otherCase},
      {"no device", 0, ""},
  };
  for (const auto& c : cases) {
    Fixture<TypeParam> f;
    f.item().record.kind = c.kind;
    f.item().record.deviceName = c.name.c_str();
    qoTraceCapture trace;
    EXPECT_FALSE(f.item().openDevice()) << c.what;
    EXPECT_NE(trace.contents().find(std::string("E:") + TypeParam::itemName + ":1"), std::string::npos) << c.what;
    EXPECT_EQ(f.wave.count("open"), 0) << c.what;
    EXPECT_FALSE(f.item().open) << c.what;
    EXPECT_FALSE(TypeParam::running(f.rack).load()) << c.what;
    EXPECT_TRUE(f.item().isStopped()) << c.what;
    EXPECT_FALSE(f.item().startDevice()) << c.what;
  }
}

// Cancel keeps the format and the device; a running device runs again, a
// stopped one stays stopped.
TYPED_TEST(muiSlotItemAudioBoth, SoundSettingsCancelKeepsTheDevice) {
  for (bool running : {true, false}) {
    Fixture<TypeParam> f;
    f.bind(0);
    ASSERT_TRUE(f.item().openDevice());
    if (running) {
      ASSERT_TRUE(f.item().startDevice());
    }
    button = IDCANCEL;
    bufferEntry = 1;
    EXPECT_FALSE(f.item().soundSettings()) << running;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.item().format.framesPerBuffer, 2048) << running;
    EXPECT_EQ(f.wave.count("open"), 1) << running;
    EXPECT_EQ(f.wave.count("close"), 0) << running;
    EXPECT_TRUE(f.item().open) << running;
    EXPECT_EQ(f.item().isStopped(), !running) << running;
  }
}

// An item outside a rack suspends and resumes its own device around the
// dialog.
TYPED_TEST(muiSlotItemAudioBoth, OutsideARackCancelLetsTheDeviceRunAgain) {
  Fixture<TypeParam> f;
  typename TypeParam::Item item;
  item.record.assign(*TypeParam::choices(f.rack).at(0));
  ASSERT_TRUE(item.openDevice());
  ASSERT_TRUE(item.startDevice());
  button = IDCANCEL;
  EXPECT_FALSE(item.soundSettings());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(item.isStopped());
  EXPECT_EQ(f.wave.count("reset"), 1);  // stopped while the dialog was up
  button = IDOK;
  bufferEntry = 2;
  EXPECT_TRUE(item.soundSettings());
  EXPECT_EQ(item.format.framesPerBuffer, 1024);
  EXPECT_FALSE(item.isStopped());
  item.closeDevice();
}

// Without a device the property command shows no dialog; choosing "OFF"
// switches the device off and forgets it; the texts follow the record.
TYPED_TEST(muiSlotItemAudioBoth, WithoutADeviceThereIsNoDialog) {
  Fixture<TypeParam> f;
  EXPECT_FALSE(f.item().soundSettings());
  EXPECT_EQ(asked, 0);
  EXPECT_STREQ(f.item().deviceName().text(), "OFF");
  EXPECT_STREQ(f.item().kindPrefix().text(), "");
  EXPECT_EQ(f.item().sampleRate(), 44100.0);
  EXPECT_EQ(f.item().blockFrames(), 4096);

  f.bind(0);
  EXPECT_STREQ(f.item().deviceName().text(), TypeParam::firstDevice);
  EXPECT_STREQ(f.item().kindPrefix().text(), "WAVE - ");
  EXPECT_EQ(f.item().blockFrames(), 2048);
  ASSERT_TRUE(f.item().openDevice());
  ASSERT_TRUE(f.item().startDevice());
  decltype(f.item().record) off;
  EXPECT_TRUE(f.item().chooseDevice(off));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(f.item().open);
  EXPECT_FALSE(TypeParam::running(f.rack).load());
  EXPECT_EQ(f.item().record.kind, 0);
  EXPECT_EQ(f.wave.count("close"), 1);
}

}  // namespace muiSlotItemAudioSharedTest
