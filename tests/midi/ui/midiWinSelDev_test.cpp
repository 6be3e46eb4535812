#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../midiFakeOut.h"
#include "midiDevOut.h"
#include "midiDevOutMapper.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "midiWinSelDev.h"
#include "qoWinCombo.h"

namespace midiWinSelDevTest {

// What the live dialog showed, and what the test's person does in it.
struct Seen {
  std::string caption;
  std::vector<std::string> buttons;  // the texts of OK and Cancel
  bool combosAfterRows = false;      // a control with the id after the last row
  std::vector<std::string> labels;
  std::vector<std::vector<std::string>> lists;
  std::vector<int> selected;
};
Seen seen;
std::function<int(midiWinSelDev*)> person;

std::string textOf(HWND dialog, int id) {
  char text[256] = {0};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

int answer(qoWinDialog* dialog) {
  midiWinSelDev* d = static_cast<midiWinSelDev*>(dialog);
  seen = Seen();
  char caption[128] = {0};
  GetWindowTextA(d->hwnd, caption, sizeof caption);
  seen.caption = caption;
  seen.buttons = {textOf(d->hwnd, IDOK), textOf(d->hwnd, IDCANCEL)};
  const int rows = d->combos.count();
  seen.combosAfterRows = GetDlgItem(d->hwnd, 100 + rows) || GetDlgItem(d->hwnd, 200 + rows);
  // Row i: the label 100 + i and the list 200 + i.
  for (int i = 0; i < rows; ++i) {
    seen.labels.push_back(textOf(d->hwnd, 100 + i));
    HWND combo = GetDlgItem(d->hwnd, 200 + i);
    std::vector<std::string> items;
    const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int k = 0; k < n; ++k) {
      char item[128] = {0};
      SendMessageA(combo, CB_GETLBTEXT, k, (LPARAM)item);
      items.push_back(item);
    }
    seen.lists.push_back(items);
    seen.selected.push_back((int)SendMessageA(combo, CB_GETCURSEL, 0, 0));
  }
  return person(d);
}

// The program-wide port list over fake devices (none: the real winmm's
// devices, which a headless Wine does not have), and a module with three
// inputs of the staged module's name.
struct Fixture {
  explicit Fixture(int devices) {
    if (devices > 0) fake = new midiFakeOut(devices);
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    module.definition.info.name = "MS-GS";
    module.definition.info.ports = 3;
    module.setUp();
    before = qoWinDialogAnswerInstall(&answer);
  }
  ~Fixture() {
    qoWinDialogAnswerInstall(before);
    module.deletePorts();
    midiPortOutList::destroyGlobal();
    delete fake;
  }
  bool run() {
    midiWinSelDev dialog;
    if (!dialog.build(&module)) return false;
    return dialog.run(nullptr);
  }
  midiFakeOut* fake = nullptr;
  midiModule module;
  qoWinDialogAnswerFn before;
};

TEST(midiWinSelDev, ThreeInputsListOffTheMapperAndTheDevices) {
  Fixture f(2);
  f.module.portAt(1)->setPortName(qoStr("Fake MIDI 2"));
  person = [](midiWinSelDev*) { return IDCANCEL; };
  EXPECT_FALSE(f.run());
  EXPECT_EQ(seen.caption, "MIDI デバイスの設定 - MS-GS");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"ﾎﾟｰﾄ A", "ﾎﾟｰﾄ B", "ﾎﾟｰﾄ C"}));
  const std::vector<std::string> all{"OFF", "MIDI MAPPER", "Fake MIDI 1", "Fake MIDI 2"};
  ASSERT_EQ(seen.lists.size(), 3u);
  for (const auto& list : seen.lists) EXPECT_EQ(list, all);
  EXPECT_EQ(seen.selected, (std::vector<int>{0, 3, 0}));
  EXPECT_FALSE(seen.combosAfterRows);
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "ｷｬﾝｾﾙ"}));
}

// An unknown stored name shows "OFF"; OK stores the empty name. "MIDI
// MAPPER" binds to the mapper port.
TEST(midiWinSelDev, OkRenamesAndRebinds) {
  Fixture f(2);
  f.module.portAt(0)->setPortName(qoStr("Gone Synth"));
  person = [](midiWinSelDev* d) {
    // As a click picks them: the selection, then the list's notification,
    // which the dialog takes without acting.
    for (int row : {1, 2}) {
      SendDlgItemMessageA(d->hwnd, 200 + row, CB_SETCURSEL, row, 0);  // MIDI MAPPER, Fake MIDI 1
      SendMessageA(d->hwnd, WM_COMMAND, MAKEWPARAM(200 + row, CBN_SELCHANGE),
                   (LPARAM)GetDlgItem(d->hwnd, 200 + row));
    }
    return IDOK;
  };
  EXPECT_TRUE(f.run());
  EXPECT_EQ(seen.selected[0], 0);
  EXPECT_EQ(f.module.portAt(0)->portName, qoStr(""));
  EXPECT_EQ(f.module.portAt(0)->bound.load(), nullptr);
  EXPECT_EQ(f.module.portAt(1)->portName, qoStr("MIDI MAPPER"));
  EXPECT_EQ(f.module.portAt(1)->bound.load(),
            (midiDevOut*)midiPortOutList::instance()->findMapperPort(qoStr("MIDI MAPPER")));
  EXPECT_EQ(f.module.portAt(2)->portName, qoStr("Fake MIDI 1"));
  EXPECT_EQ(f.module.portAt(2)->bound.load(), midiPortOutList::instance()->findDevicePort(qoStr("Fake MIDI 1")));
}

TEST(midiWinSelDev, CancelChangesNothing) {
  Fixture f(2);
  f.module.portAt(0)->setPortName(qoStr("Fake MIDI 2"));
  midiDevOut* bound = f.module.portAt(0)->bound.load();
  ASSERT_NE(bound, nullptr);
  person = [](midiWinSelDev* d) {
    d->combos.get(0)->select(0);
    return IDCANCEL;
  };
  EXPECT_FALSE(f.run());
  EXPECT_EQ(f.module.portAt(0)->portName, qoStr("Fake MIDI 2"));
  EXPECT_EQ(f.module.portAt(0)->bound.load(), bound);
}

// Of several ports of the stored name the last is selected.
TEST(midiWinSelDev, OfTwoPortsOfOneNameTheLastIsSelected) {
  midiFakeOut* fake = new midiFakeOut(3);
  fake->names[2] = fake->names[1];
  midiPortOutList::createGlobal();
  midiPortOutList::instance()->detect();
  ASSERT_EQ(midiPortOutList::instance()->devicePorts.count(), 3);
  midiModule module;
  module.setUp();
  module.portAt(0)->setPortName(qoStr("Fake MIDI 2"));
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answer);
  person = [](midiWinSelDev*) { return IDCANCEL; };
  midiWinSelDev dialog;
  ASSERT_TRUE(dialog.build(&module));
  EXPECT_FALSE(dialog.run(nullptr));
  qoWinDialogAnswerInstall(before);
  ASSERT_EQ(seen.lists.size(), 1u);
  EXPECT_EQ(seen.lists[0], (std::vector<std::string>{"OFF", "MIDI MAPPER", "Fake MIDI 1", "Fake MIDI 2", "Fake MIDI 2"}));
  EXPECT_EQ(seen.selected, (std::vector<int>{4}));
  module.deletePorts();
  midiPortOutList::destroyGlobal();
  delete fake;
}

// A module without inputs gives a dialog of the two buttons alone; OK
// changes nothing.
TEST(midiWinSelDev, AModuleWithoutInputsShowsTheButtonsOnly) {
  midiModule module;
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answer);
  person = [](midiWinSelDev*) { return IDOK; };
  midiWinSelDev dialog;
  ASSERT_TRUE(dialog.build(&module));
  EXPECT_TRUE(dialog.run(nullptr));
  qoWinDialogAnswerInstall(before);
  EXPECT_TRUE(seen.lists.empty());
  EXPECT_FALSE(seen.combosAfterRows);
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "ｷｬﾝｾﾙ"}));
  EXPECT_EQ(module.portCount(), 0);
}

// The reset step between filling and applying works on a combo of its own
// that is never shown: run inside the live dialog it leaves every row's
// list and selection as they were, and OK then keeps every binding.
TEST(midiWinSelDev, TheUnshownResetLeavesRowsAndBindings) {
  Fixture f(2);
  f.module.portAt(1)->setPortName(qoStr("Fake MIDI 2"));
  midiDevOut* bound = f.module.portAt(1)->bound.load();
  ASSERT_NE(bound, nullptr);
  static std::vector<int> counts, selections;
  static bool answered;
  counts.clear();
  selections.clear();
  answered = false;
  person = [](midiWinSelDev* d) {
    answered = d->resetUnshownCombo();
    for (int i = 0; i < d->combos.count(); ++i) {
      counts.push_back((int)SendDlgItemMessageA(d->hwnd, 200 + i, CB_GETCOUNT, 0, 0));
      selections.push_back((int)SendDlgItemMessageA(d->hwnd, 200 + i, CB_GETCURSEL, 0, 0));
      EXPECT_EQ(d->combos.get(i)->items.count(), 4) << i;
    }
    return IDOK;
  };
  EXPECT_TRUE(f.run());
  EXPECT_TRUE(answered);
  EXPECT_EQ(counts, (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(selections, seen.selected);
  EXPECT_EQ(f.module.portAt(1)->portName, qoStr("Fake MIDI 2"));
  EXPECT_EQ(f.module.portAt(1)->bound.load(), bound);
  EXPECT_EQ(f.module.portAt(0)->portName, qoStr(""));
}

TEST(midiWinSelDev, BuildsOnce) {
  midiModule module;
  midiWinSelDev dialog;
  EXPECT_TRUE(dialog.build(&module));
  EXPECT_FALSE(dialog.build(&module));
  EXPECT_EQ(dialog.combos.count(), 0);
}

// Under Wine with the real winmm (no devices): "OFF" and "MIDI MAPPER"
// only.
TEST(midiWinSelDev, WithoutDevicesOffersOffAndTheMapperOnly) {
  Fixture f(0);
  ASSERT_EQ(midiPortOutList::instance()->devicePorts.count(), 0);
  person = [](midiWinSelDev*) { return IDOK; };
  EXPECT_TRUE(f.run());
  ASSERT_EQ(seen.lists.size(), 3u);
  EXPECT_EQ(seen.lists[0], (std::vector<std::string>{"OFF", "MIDI MAPPER"}));
}

// The dialog is prepared only for a module with ports, and only once; the
// prepared dialog shows a row per port.
TEST(midiWinSelDev, PrepareNeedsAModuleWithPortsAndHappensOnce) {
  Fixture f(1);
  midiModule portless;
  portless.setUp();
  ASSERT_EQ(portless.portCount(), 0);
  midiWinSelDev dialog;
  EXPECT_FALSE(dialog.prepare(nullptr));
  EXPECT_FALSE(dialog.prepare(&portless));
  EXPECT_EQ(dialog.module, nullptr);
  EXPECT_TRUE(dialog.prepare(&f.module));
  EXPECT_FALSE(dialog.prepare(&f.module));
  EXPECT_FALSE(dialog.prepare(&portless));
  EXPECT_EQ(dialog.module, &f.module);
  person = [](midiWinSelDev*) { return IDCANCEL; };
  EXPECT_FALSE(dialog.run(nullptr));
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"ﾎﾟｰﾄ A", "ﾎﾟｰﾄ B", "ﾎﾟｰﾄ C"}));
}

}  // namespace midiWinSelDevTest
