#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../midiFakeOut.h"
#include "midiPortOutList.h"
#include "midiWinSelMapper.h"
#include "qoWinCombo.h"

namespace midiWinSelMapperTest {

std::vector<std::string> listed;
std::string nameAtOpen;
std::string label;
int choose = -1;  // the item the person picks; -1 none
int button = IDOK;

int answer(qoWinDialog* dialog) {
  midiWinSelMapper* d = static_cast<midiWinSelMapper*>(dialog);
  listed.clear();
  HWND combo = GetDlgItem(d->hwnd, midiWinSelMapper::kComboId);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int k = 0; k < n; ++k) {
    char item[128] = {0};
    SendMessageA(combo, CB_GETLBTEXT, k, (LPARAM)item);
    listed.push_back(item);
  }
  char selected[128] = {0};
  GetDlgItemTextA(d->hwnd, midiWinSelMapper::kComboId, selected, sizeof selected);
  nameAtOpen = selected;
  GetDlgItemTextA(d->hwnd, 100, selected, sizeof selected);
  label = selected;
  if (choose >= 0) d->combos.get(0)->select(choose);
  return button;
}

struct Fixture {
  midiFakeOut fake;
  qoWinDialogAnswerFn before;
  explicit Fixture(int devices = 3) : fake(devices) {
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    before = qoWinDialogAnswerInstall(&answer);
    choose = -1;
    button = IDOK;
  }
  ~Fixture() {
    qoWinDialogAnswerInstall(before);
    midiPortOutList::destroyGlobal();
  }
};

// Built empty it takes the first device at once; the mapper is never
// offered; Cancel still leaves the taken name in the dialog.
TEST(midiWinSelMapper, EmptyNameTakesTheFirstDevice) {
  Fixture f;
  midiWinSelMapper dialog;
  ASSERT_TRUE(dialog.build(qoStr("")));
  button = IDCANCEL;
  EXPECT_FALSE(dialog.run(nullptr));
  EXPECT_EQ(listed, (std::vector<std::string>{"Fake MIDI 1", "Fake MIDI 2", "Fake MIDI 3"}));
  EXPECT_EQ(nameAtOpen, "Fake MIDI 1");
  EXPECT_EQ(dialog.currentName, qoStr("Fake MIDI 1"));
  EXPECT_EQ(label, "参照先の音源");
}

// Without a device port the list is empty and even OK leaves the name the
// caller gave.
TEST(midiWinSelMapper, WithoutDevicesTheNameStaysTheCallers) {
  Fixture f(0);
  ASSERT_EQ(midiPortOutList::instance()->devicePorts.count(), 0);
  midiWinSelMapper dialog;
  ASSERT_TRUE(dialog.build(qoStr("Gone Synth")));
  EXPECT_TRUE(dialog.run(nullptr));
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(dialog.currentName, qoStr("Gone Synth"));
}

TEST(midiWinSelMapper, TheCurrentDeviceIsSelectedAndOkTakesTheChoice) {
  Fixture f;
  midiWinSelMapper dialog;
  ASSERT_TRUE(dialog.build(qoStr("Fake MIDI 3")));
  choose = 1;
  EXPECT_TRUE(dialog.run(nullptr));
  EXPECT_EQ(nameAtOpen, "Fake MIDI 3");
  EXPECT_EQ(dialog.currentName, qoStr("Fake MIDI 2"));
}

// An unknown name selects the first device but keeps the name until OK.
TEST(midiWinSelMapper, UnknownNameSelectsTheFirst) {
  Fixture f;
  midiWinSelMapper dialog;
  ASSERT_TRUE(dialog.build(qoStr("Gone Synth")));
  button = IDCANCEL;
  EXPECT_FALSE(dialog.run(nullptr));
  EXPECT_EQ(nameAtOpen, "Fake MIDI 1");
  EXPECT_EQ(dialog.currentName, qoStr("Gone Synth"));
}

}  // namespace midiWinSelMapperTest
