#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "qoWin.h"
#include "qocTempoList.h"
#include "qocTempoListEntry.h"
#include "qowSelTempo.h"

namespace {

// The program's tempo list for one scope.
class SelTempoList {
public:
  explicit SelTempoList(std::vector<std::pair<int, const char*>> rows) {
    qocTempoList::createGlobal();
    for (const auto& r : rows) qocTempoList::instance()->add(r.first, r.second);
  }
  ~SelTempoList() { qocTempoList::destroyGlobal(); }
};

std::vector<std::pair<int, const char*>> selTempoRows() {
  return {{60, "Largo"}, {96, "Andante"}, {96, "Moderato"}, {140, "Allegro"}};
}

// The scripted person: reads the list, picks a row and answers a command.
struct SelTempoScript {
  int pick = -1;
  int answer = IDCANCEL;
  int postedFirst = 0;  // a command that goes before the answer
  // Seen in the live dialog.
  int rows = -1;
  int selected = -2;
  std::string lastRowText;
  std::string caption;
  RECT frame = {};
  bool preparedWhileOpen = true;
};
SelTempoScript* selTempoScript = nullptr;

int selTempoAnswer(qoWinDialog* dialog) {
  SelTempoScript& s = *selTempoScript;
  HWND list = GetDlgItem(dialog->hwnd, qowSelTempo::kListId);
  s.rows = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  s.selected = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  char text[128] = {0};
  if (s.rows > 0) SendMessageA(list, LB_GETTEXT, (WPARAM)(s.rows - 1), (LPARAM)text);
  s.lastRowText = text;
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  s.caption = caption;
  GetWindowRect(dialog->hwnd, &s.frame);
  s.preparedWhileOpen = static_cast<qowSelTempo*>(dialog)->prepare();
  if (s.pick >= -1) SendMessageA(list, LB_SETCURSEL, (WPARAM)s.pick, 0);
  if (s.postedFirst) PostMessageA(dialog->hwnd, WM_COMMAND, (WPARAM)s.postedFirst, (LPARAM)list);
  return s.answer;
}

class SelTempoAnswered {
public:
  explicit SelTempoAnswered(SelTempoScript& script) {
    selTempoScript = &script;
    before_ = qoWinDialogAnswerInstall(&selTempoAnswer);
  }
  ~SelTempoAnswered() {
    qoWinDialogAnswerInstall(before_);
    selTempoScript = nullptr;
  }

private:
  qoWinDialogAnswerFn before_;
};

const int kSelTempoDoubleClick = MAKEWPARAM(qowSelTempo::kListId, LBN_DBLCLK);

}  // namespace

TEST(qowSelTempo, TheHeldEntrysRowIsSelectedWhenItOpens) {
  SelTempoList tempos(selTempoRows());
  struct Case {
    int tempo;
    const char* name;
    int row;
  };
  // Tempo and word, else the first of the tempo, else none.
  const Case cases[] = {{96, "Moderato", 2}, {96, "Presto", 1}, {100, "Allegro", -1}};
  for (const Case& c : cases) {
    qowSelTempo dialog;
    dialog.entry.tempo = c.tempo;
    dialog.entry.name = c.name;
    EXPECT_EQ(dialog.matchingRow(), c.row) << c.name;
    ASSERT_TRUE(dialog.prepare());
    SelTempoScript script;
    script.pick = -2;  // leave the selection alone
    qoWin owner;
    {
      SelTempoAnswered answered(script);
      EXPECT_FALSE(dialog.run(owner, 50, 20));
    }
    EXPECT_EQ(script.selected, c.row) << c.name;
    EXPECT_EQ(script.rows, 4);
    EXPECT_EQ(script.lastRowText, "140\tAllegro");
    EXPECT_EQ(script.caption, qoStr("テンポの選択").text());
    EXPECT_EQ(script.frame.left, 50);
    EXPECT_EQ(script.frame.top, 20);
    EXPECT_FALSE(script.preparedWhileOpen);
  }
}

TEST(qowSelTempo, ADoubleClickChoosesEnterAndEscapeKeepTheEntry) {
  SelTempoList tempos(selTempoRows());
  struct Case {
    int answer;
    bool ok;
    int tempo;
    const char* name;
  };
  const Case cases[] = {
      {kSelTempoDoubleClick, true, 140, "Allegro"},
      // Enter ends with OK without choosing; Escape cancels.
      {IDOK, true, 96, "Andante"},
      {IDCANCEL, false, 96, "Andante"},
  };
  for (const Case& c : cases) {
    qowSelTempo dialog;
    dialog.entry.tempo = 96;
    dialog.entry.name = "Andante";
    ASSERT_TRUE(dialog.prepare());
    SelTempoScript script;
    script.pick = 3;
    script.answer = c.answer;
    qoWin owner;
    {
      SelTempoAnswered answered(script);
      EXPECT_EQ(dialog.run(owner, 0, 0), c.ok) << c.answer;
    }
    EXPECT_EQ(dialog.entry.tempo, c.tempo) << c.answer;
    EXPECT_EQ(std::string(dialog.entry.name.text()), c.name) << c.answer;
  }
}

TEST(qowSelTempo, WithoutATempoListOnlyEnterAndEscapeRemain) {
  qocTempoList::destroyGlobal();
  struct Case {
    int answer;
    bool ok;
  };
  // A double-click on no row ends nothing; the answer after it does.
  const Case cases[] = {{IDOK, true}, {IDCANCEL, false}};
  for (const Case& c : cases) {
    qowSelTempo dialog;
    qoWin owner;
    EXPECT_FALSE(dialog.choose(0));
    ASSERT_TRUE(dialog.prepare());
    SelTempoScript script;
    script.postedFirst = kSelTempoDoubleClick;
    script.answer = c.answer;
    {
      SelTempoAnswered answered(script);
      EXPECT_EQ(dialog.run(owner, 0, 0), c.ok) << c.answer;
      // A run uses up its prepare.
      EXPECT_FALSE(dialog.run(owner, 0, 0));
    }
    EXPECT_EQ(script.rows, 0);
    EXPECT_EQ(script.selected, -1);
    EXPECT_EQ(dialog.entry.tempo, 120);
  }
}
