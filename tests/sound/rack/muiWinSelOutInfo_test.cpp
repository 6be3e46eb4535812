// The device dialogs run modally over the program-wide rack's choice
// lists; the answerer reads what the dialog shows and plays the person.
#include "muiWinSelOutInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "muiAudioChoiceList.h"
#include "suRack.h"

namespace muiWinSelOutInfoTest {

std::vector<std::string> listed;
std::string shown;   // the selected entry when the dialog opened
std::string title;
std::string label;
int pick = -1;  // the entry the person picks; -1 none
int button = IDOK;
bool clearList = false;  // the list empties while the dialog is open

int answer(qoWinDialog* dialog) {
  muiWinSelOutInfo* d = static_cast<muiWinSelOutInfo*>(dialog);
  listed.clear();
  HWND box = GetDlgItem(d->hwnd, muiWinSelOutInfo::kComboId);
  const int n = (int)SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (int k = 0; k < n; ++k) {
    char item[128] = {0};
    SendMessageA(box, CB_GETLBTEXT, k, (LPARAM)item);
    listed.push_back(item);
  }
  char text[128] = {0};
  GetDlgItemTextA(d->hwnd, muiWinSelOutInfo::kComboId, text, sizeof text);
  shown = text;
  GetDlgItemTextA(d->hwnd, muiWinSelOutInfo::kLabelId, text, sizeof text);
  label = text;
  GetWindowTextA(d->hwnd, text, sizeof text);
  title = text;
  if (pick >= 0) d->combo.select(pick);
  if (clearList) d->choices()->clear();
  return button;
}

struct Fixture {
  waveFakeDevice wave{2, 1};
  qoWinDialogAnswerFn before;
  suRack* rack;
  Fixture() {
    wave.outDevices[1].name = "Fake Out 1";  // two devices of one name
    suRack::createGlobal();
    rack = suRack::instance();
    rack->audioOutChoices.rebuild();
    rack->audioInChoices.rebuild();
    before = qoWinDialogAnswerInstall(&answer);
    pick = -1;
    button = IDOK;
    clearList = false;
  }
  ~Fixture() {
    qoWinDialogAnswerInstall(before);
    suRack::destroyGlobal();
  }
};

// The preselected record is found by identity: the second of two equal
// records selects the second entry.
TEST(muiWinSelOutInfo, PreselectsTheRecordByIdentityAndOkChoosesTheSelection) {
  Fixture f;
  muiAudioChoiceList& outs = f.rack->audioOutChoices;
  ASSERT_EQ(outs.count(), 2);
  struct Row {
    int preselected;  // list index; -1 none, 9 a record outside the list
    int pick;
    int shownEntry;
    int chosen;  // list index; -1 none ("OFF")
  } rows[] = {
      {1, -1, 2, 1}, {0, -1, 1, 0}, {-1, -1, 0, -1}, {9, -1, 0, -1}, {0, 2, 1, 1}, {1, 0, 2, -1},
  };
  muiSelOutInfo outside;
  outside.assign(*outs.at(0));
  for (const Row& row : rows) {
    muiSelOutInfo* preselected = row.preselected == 9 ? &outside : outs.at(row.preselected);
    muiWinSelOutInfo dialog;
    ASSERT_TRUE(dialog.buildDialog(preselected));
    pick = row.pick;
    EXPECT_TRUE(dialog.run(nullptr));
    EXPECT_EQ(listed, (std::vector<std::string>{"OFF", "WAVE - Fake Out 1", "WAVE - Fake Out 1"}));
    EXPECT_EQ(shown, listed[(size_t)row.shownEntry]) << row.preselected;
    EXPECT_EQ(dialog.record, row.chosen < 0 ? nullptr : outs.at(row.chosen)) << row.preselected << " " << row.pick;
  }
  EXPECT_EQ(title, "AUDIO 再生デバイスの設定");
  EXPECT_EQ(label, "ﾃﾞﾊﾞｲｽ名");
}

TEST(muiWinSelOutInfo, CancelKeepsThePreselectedRecord) {
  Fixture f;
  muiWinSelOutInfo dialog;
  muiSelOutInfo* first = f.rack->audioOutChoices.at(0);
  ASSERT_TRUE(dialog.buildDialog(first));
  pick = 0;
  button = IDCANCEL;
  EXPECT_FALSE(dialog.run(nullptr));
  EXPECT_EQ(dialog.record, first);
}

// The recording dialog lists the recording devices under its own title.
TEST(muiWinSelOutInfo, TheRecordingDialogUsesTheRecordingList) {
  Fixture f;
  muiWinSelInInfo dialog;
  muiSelOutInfo* mic = f.rack->audioInChoices.at(0);
  ASSERT_TRUE(dialog.buildDialog(nullptr));
  pick = 1;
  EXPECT_TRUE(dialog.run(nullptr));
  EXPECT_EQ(listed, (std::vector<std::string>{"OFF", "WAVE - Fake In 1"}));
  EXPECT_EQ(shown, "OFF");
  EXPECT_EQ(title, "AUDIO 録音デバイスの設定");
  EXPECT_EQ(dialog.record, mic);
  EXPECT_EQ(std::string(dialog.className.text()), "muiWinSelInInfo");
}

// Without devices only "OFF" is offered; an entry whose record left the
// list while the dialog was open counts as "OFF".
TEST(muiWinSelOutInfo, EmptyListsAndVanishedRecordsGiveOff) {
  Fixture f;
  f.rack->audioOutChoices.clear();
  muiWinSelOutInfo empty;
  ASSERT_TRUE(empty.buildDialog(nullptr));
  EXPECT_TRUE(empty.run(nullptr));
  EXPECT_EQ(listed, (std::vector<std::string>{"OFF"}));
  EXPECT_EQ(empty.record, nullptr);

  muiWinSelInInfo vanished;
  ASSERT_TRUE(vanished.buildDialog(f.rack->audioInChoices.at(0)));
  clearList = true;
  EXPECT_TRUE(vanished.run(nullptr));
  EXPECT_EQ(shown, "WAVE - Fake In 1");
  EXPECT_EQ(vanished.record, nullptr);
}

}  // namespace muiWinSelOutInfoTest
