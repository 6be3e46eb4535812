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
  for (int i = 0; i < d->combos.count(); ++i) {
    seen.labels.push_back(textOf(d->hwnd, midiWinSelDev::kLabelId + i));
    HWND combo = GetDlgItem(d->hwnd, midiWinSelDev::kComboId + i);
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
    module.definition.info.portCount = 3;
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
}

// An unknown stored name shows "OFF"; OK stores the empty name. "MIDI
// MAPPER" binds to the mapper port.
TEST(midiWinSelDev, OkRenamesAndRebinds) {
  Fixture f(2);
  f.module.portAt(0)->setPortName(qoStr("Gone Synth"));
  person = [](midiWinSelDev* d) {
    d->combos.get(1)->select(1);  // MIDI MAPPER
    d->combos.get(2)->select(2);  // Fake MIDI 1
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

}  // namespace midiWinSelDevTest
