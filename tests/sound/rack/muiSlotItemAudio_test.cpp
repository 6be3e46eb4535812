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
#include "muiSlotItemTestBar.h"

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

// ---- The cell: the device list, the menu and the choice of a device

namespace muiSlotItemAudioCellTest {

using namespace muiSlotItemAudioTest;
using muiSlotItemAudioSharedTest::DirectionNames;
using muiSlotItemAudioSharedTest::Directions;
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

template <class Direction>
class muiSlotItemAudioCell : public ::testing::Test {};
TYPED_TEST_SUITE(muiSlotItemAudioCell, Directions, DirectionNames);

// "OFF" while the device runs: stopped, closed and the record reset; the
// main window refreshes its panels. While it is stopped (closed) only the
// record is reset: the driver is not asked for anything.
TYPED_TEST(muiSlotItemAudioCell, OffStopsAndClosesARunningDeviceAndOnlyResetsAStoppedOne) {
  for (bool running : {true, false}) {
    Fixture<TypeParam> f;
    f.bind(0);
    if (running) {
      ASSERT_TRUE(f.item().openDevice());
      ASSERT_TRUE(f.item().startDevice());
    }
    const std::vector<std::string> before = f.wave.log();
    EXPECT_TRUE(f.item().chooseListEntry(0)) << running;
    EXPECT_EQ(asked, 0) << running;
    EXPECT_EQ(f.item().record.kind, 0) << running;
    EXPECT_STREQ(f.item().deviceName().text(), "OFF");
    EXPECT_FALSE(f.item().open) << running;
    EXPECT_FALSE(TypeParam::running(f.rack).load()) << running;
    EXPECT_EQ(f.wave.count("close"), running ? 1 : 0) << running;
    EXPECT_EQ(f.wave.count("reset") > 0, running) << running;  // the stop
    if (!running) {
      EXPECT_EQ(f.wave.log(), before);
    }
    EXPECT_EQ(f.host.refreshes.load(), 1) << running;
  }
}

// A position past the list switches off like "OFF".
TYPED_TEST(muiSlotItemAudioCell, APositionPastTheListSwitchesOff) {
  Fixture<TypeParam> f;
  f.bind(0);
  EXPECT_TRUE(f.item().chooseListEntry(3));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(f.item().record.kind, 0);
  EXPECT_EQ(f.host.refreshes.load(), 1);
}

// Choosing a device asks for its format before anything changes: during
// the dialog the old record is kept and the device still open. Cancel
// leaves a running device running and a stopped one stopped; OK moves to
// the chosen device and starts it.
TYPED_TEST(muiSlotItemAudioCell, ChoosingADeviceAsksForTheFormatFirst) {
  for (bool running : {true, false}) {
    Fixture<TypeParam> f;
    f.bind(0);
    ASSERT_TRUE(f.item().openDevice());
    if (running) {
      ASSERT_TRUE(f.item().startDevice());
    }
    std::string recordDuring;
    bool openDuring = false;
    int closesDuring = -1;
    duringDialog = [&] {
      recordDuring = f.item().record.deviceName.text();
      openDuring = f.item().open;
      closesDuring = f.wave.count("close");
    };
    button = IDCANCEL;
    EXPECT_TRUE(f.item().chooseListEntry(2)) << running;
    EXPECT_EQ(asked, 1) << running;
    EXPECT_EQ(recordDuring, TypeParam::firstDevice) << running;
    EXPECT_TRUE(openDuring) << running;
    EXPECT_EQ(closesDuring, 0) << running;
    EXPECT_NE(caption.find(TypeParam::secondDevice), std::string::npos) << caption;
    EXPECT_STREQ(f.item().record.deviceName.text(), TypeParam::firstDevice);
    EXPECT_TRUE(f.item().open) << running;
    EXPECT_EQ(f.item().isStopped(), !running) << running;
    EXPECT_EQ(f.wave.count("open"), 1) << running;

    button = IDOK;
    EXPECT_TRUE(f.item().chooseListEntry(2)) << running;
    EXPECT_EQ(asked, 2);
    EXPECT_STREQ(f.item().record.deviceName.text(), TypeParam::secondDevice);
    EXPECT_EQ(f.wave.lastDevice, 1);
    EXPECT_TRUE(f.item().open);
    EXPECT_FALSE(f.item().isStopped());
    EXPECT_EQ(f.host.refreshes.load(), 2);
  }
}

// A device that does not open after the dialog: the dialog's answer is
// false (logged), the item stays closed and shows itself stopped.
TYPED_TEST(muiSlotItemAudioCell, AFailingOpenAfterTheDialogAnswersFalse) {
  Fixture<TypeParam> f;
  f.bind(0);
  ASSERT_TRUE(f.item().openDevice());
  ASSERT_TRUE(f.item().startDevice());
  f.wave.openResult = MMSYSERR_ALLOCATED;
  qoTraceCapture trace;
  EXPECT_FALSE(f.item().soundSettings());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(f.item().open);
  EXPECT_TRUE(f.item().isStopped());
  EXPECT_FALSE(TypeParam::running(f.rack).load());
  EXPECT_NE(trace.contents().find(std::string("E:") + TypeParam::itemName + ":3"), std::string::npos);
  decltype(f.item().record) second;
  second.assign(*TypeParam::choices(f.rack).at(1));
  EXPECT_FALSE(f.item().chooseDevice(second));
  EXPECT_FALSE(f.item().open);
}

// The drop list: "OFF" first, then every device with the item's own
// checked; it opens under the item in a real bar and a press on a row
// reaches the bar with the list command and the row.
TYPED_TEST(muiSlotItemAudioCell, TheDropListOffersOffAndEveryDevice) {
  Fixture<TypeParam> f;
  muiSlotItemTest::BarWindow window;
  auto& item = f.item();
  item.owner = &window.bar;
  item.position.set(40, 4);
  item.size.set(120, 18);
  f.bind(1);
  EXPECT_TRUE(item.onMouseDown(110, 9, 1, 0));  // the drop zone
  qoChoiceList& list = item.dropList.choices;
  ASSERT_EQ(list.count(), 3);
  const struct {
    std::string label, value;
    int selected;
  } rows[] = {{"OFF", "0", 0},
              {std::string("WAVE - ") + TypeParam::firstDevice, "1", 0},
              {std::string("WAVE - ") + TypeParam::secondDevice, "2", 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::string(list.labelAt(i).text()), rows[i].label) << i;
    EXPECT_EQ(std::string(list.valueAt(i).text()), rows[i].value) << i;
    EXPECT_EQ((int)list.entries.get(i)->selected, rows[i].selected) << i;
  }
  ASSERT_NE(item.dropList.hwnd, (HWND) nullptr);
  EXPECT_EQ(item.dropList.target, &window.bar);
  const int rowY = item.dropList.rowHeight + item.dropList.rowHeight / 2;  // row 1
  SendMessageA(item.dropList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, rowY));
  SendMessageA(item.dropList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, rowY));
  EXPECT_EQ(window.arrived(), (Posts{{MAKEWPARAM(TypeParam::listCommand, qoDropListChosen), 1}}));
  EXPECT_EQ(item.dropList.hwnd, (HWND) nullptr);  // closed by the press

  // A press elsewhere in the cell opens nothing.
  EXPECT_TRUE(item.onMouseDown(50, 9, 1, 0));
  EXPECT_EQ(item.dropList.hwnd, (HWND) nullptr);
}

// The right button's menu exists only with a device; its settings entry
// reaches the bar.
TYPED_TEST(muiSlotItemAudioCell, TheSettingsMenuNeedsADevice) {
  Fixture<TypeParam> f;
  muiSlotItemTest::BarWindow window;
  muiSlotItemTest::MenuAnswerer answerer;
  auto& item = f.item();
  item.owner = &window.bar;
  item.size.set(120, 18);
  EXPECT_FALSE(item.showMenu());
  EXPECT_TRUE(item.onMouseDown(50, 9, 2, 0));
  EXPECT_EQ(muiSlotItemTest::menusShown, 0);
  f.bind(0);
  muiSlotItemTest::menuPick = TypeParam::settingsCommand;
  EXPECT_TRUE(item.onMouseDown(50, 9, 2, 0));
  EXPECT_EQ(muiSlotItemTest::shownMenu,
            (std::vector<muiSlotItemTest::MenuEntry>{{TypeParam::settingsCommand, "ｻｳﾝﾄﾞの設定", 0},
                                                     {0, "-", 0},
                                                     {663, "キャンセル", 0}}));
  EXPECT_EQ(window.arrived(), (Posts{{(WPARAM)TypeParam::settingsCommand, 0}}));
}

}  // namespace muiSlotItemAudioCellTest
