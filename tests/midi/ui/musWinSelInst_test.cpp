#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "musWinSelInst.h"

namespace musWinSelInstTest {

struct Seen {
  std::string caption;
  std::string category;  // the shown text of each list
  std::string instrument;
  // CB_GETCURSEL gives -1 when nothing is selected, so -2 marks a Seen that look() never filled.
  int categoryIndex = -2;
  int instrumentIndex = -2;
  std::vector<std::string> instruments;
};
Seen seen;
std::function<void(musWinSelInst*)> person;

Seen look(musWinSelInst* d) {
  Seen s;
  char text[128] = {0};
  GetWindowTextA(d->hwnd, text, sizeof text);
  s.caption = text;
  GetDlgItemTextA(d->hwnd, musWinSelInst::kCategoryId, text, sizeof text);
  s.category = text;
  GetDlgItemTextA(d->hwnd, musWinSelInst::kInstrumentId, text, sizeof text);
  s.instrument = text;
  HWND category = GetDlgItem(d->hwnd, musWinSelInst::kCategoryId);
  HWND instrument = GetDlgItem(d->hwnd, musWinSelInst::kInstrumentId);
  s.categoryIndex = (int)SendMessageA(category, CB_GETCURSEL, 0, 0);
  s.instrumentIndex = (int)SendMessageA(instrument, CB_GETCURSEL, 0, 0);
  const int n = (int)SendMessageA(instrument, CB_GETCOUNT, 0, 0);
  for (int k = 0; k < n; ++k) {
    char item[128] = {0};
    SendMessageA(instrument, CB_GETLBTEXT, k, (LPARAM)item);
    s.instruments.push_back(item);
  }
  return s;
}

int answer(qoWinDialog* dialog) {
  // The cast is unchecked, so only musWinSelInst dialogs may run while answer() is installed.
  musWinSelInst* d = static_cast<musWinSelInst*>(dialog);
  seen = look(d);
  if (person) person(d);
  return IDOK;
}

// The person picks an item of a list as a click would: selection, then
// the list's change notification.
void pick(musWinSelInst* d, int id, int index) {
  // CB_SETCURSEL does not make the list send CBN_SELCHANGE, so without the WM_COMMAND below the
  // dialog would not hear of the new selection.
  SendDlgItemMessageA(d->hwnd, id, CB_SETCURSEL, index, 0);
  SendMessageA(d->hwnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(d->hwnd, id));
}

struct Answered {
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answer);
  // Drops a callback left by an earlier test, since the destructor restores only the answer
  // function.
  Answered() { person = nullptr; }
  ~Answered() { qoWinDialogAnswerInstall(before); }
};

TEST(musWinSelInst, OpensOnTheCodesCategoryAndInstrument) {
  Answered a;
  const struct {
    int code;
    const char* category;
    const char* instrument;
    int count;
  } cases[] = {{1, "ピアノ", "Grand Piano", 8},
               {129, "ドラムキット", "Drums", 1},
               {0, "", "", 192},
               {140, "ドラムキット・パーカッション", "B.D.", 63}};
  for (const auto& c : cases) {
    musWinSelInst dialog;
    dialog.setCode(c.code);
    EXPECT_TRUE(dialog.run(nullptr)) << c.code;
    EXPECT_EQ(seen.caption, "仮想楽器の選択");
    EXPECT_EQ(seen.category, c.category) << c.code;
    EXPECT_EQ(seen.instrument, c.instrument) << c.code;
    EXPECT_EQ((int)seen.instruments.size(), c.count) << c.code;
    EXPECT_EQ(dialog.code, c.code) << c.code;
  }
  // After the loop, seen still describes the last case, code 140.
  EXPECT_EQ(seen.categoryIndex, 17);
  EXPECT_EQ(seen.instruments.front(), "ﾊﾟｰｶｯｼｮﾝ");
  EXPECT_EQ(seen.instruments.back(), "Applaus");
}

TEST(musWinSelInst, CodeZeroSelectsNothing) {
  Answered a;
  musWinSelInst dialog;
  dialog.setCode(0);
  EXPECT_TRUE(dialog.run(nullptr));
  EXPECT_EQ(seen.categoryIndex, -1);
  EXPECT_EQ(seen.instrumentIndex, -1);
  EXPECT_EQ(seen.instruments.front(), "Grand Piano");
  EXPECT_EQ(dialog.code, 0);
}

// A category chosen without an instrument gives 0; then an instrument
// of it gives its code.
TEST(musWinSelInst, ChoosingACategoryClearsTheCode) {
  Answered a;
  musWinSelInst dialog;
  dialog.setCode(1);
  person = [](musWinSelInst* d) {
    pick(d, musWinSelInst::kCategoryId, 17);
    // Taken again because answer() filled seen before the pick.
    seen = look(d);
  };
  EXPECT_TRUE(dialog.run(nullptr));
  EXPECT_EQ(dialog.code, 0);
  // List indexes count from 0 but category from 1, so picking index 17 gives 18.
  EXPECT_EQ(dialog.category, 18);
  EXPECT_EQ(seen.instruments.size(), 63u);
  EXPECT_EQ(seen.instrumentIndex, -1);

  musWinSelInst second;
  second.setCode(1);
  person = [](musWinSelInst* d) {
    pick(d, musWinSelInst::kCategoryId, 3);  // ギター
    pick(d, musWinSelInst::kInstrumentId, 2);
  };
  EXPECT_TRUE(second.run(nullptr));
  EXPECT_EQ(second.category, 4);
  EXPECT_EQ(second.code, 27);
}

}  // namespace musWinSelInstTest
