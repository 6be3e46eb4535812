// The tempo selection dialog over its two-column list: the held entry's row
// selected by value and word, Enter and Escape keeping the entry, a double
// click choosing its row.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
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

// The scripted person: reads the list, acts on it and answers a command.
struct SelTempoScript {
  std::function<void(qowSelTempo&)> act;
  int answer = 0;
  // Seen in the live dialog.
  int rows = -1;
  int selected = -2;
  std::vector<std::string> cells;  // the last row's two cells
  std::string caption;
  RECT frame = {};
  RECT listRect = {};
  bool preparedWhileOpen = true;
};
SelTempoScript* selTempoScript = nullptr;

int selTempoAnswer(qoWinDialog* dialog) {
  SelTempoScript& s = *selTempoScript;
  qowSelTempo& d = *static_cast<qowSelTempo*>(dialog);
  s.rows = d.list.rowCount();
  s.selected = d.list.selectedRow();
  if (s.rows > 0) {
    s.cells.push_back(d.list.cellText(0, s.rows - 1).text());
    s.cells.push_back(d.list.cellText(1, s.rows - 1).text());
  }
  char caption[64] = {0};
  GetWindowTextA(d.hwnd, caption, sizeof caption);
  s.caption = caption;
  GetWindowRect(d.hwnd, &s.frame);
  GetWindowRect(d.list.hwnd, &s.listRect);
  MapWindowPoints(nullptr, d.hwnd, (POINT*)&s.listRect, 2);
  s.preparedWhileOpen = d.prepare();
  if (s.act) s.act(d);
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

// A double click of the person on a row of the list (or below the rows).
void doubleClickRow(qowSelTempo& d, int row) {
  LPARAM at = MAKELPARAM(60, d.list.rowTop(row) + 10);
  SendMessageA(d.list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(d.list.hwnd, WM_LBUTTONUP, 0, at);
  SendMessageA(d.list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(d.list.hwnd, WM_LBUTTONUP, 0, at);
}

bool runSelTempo(qowSelTempo& dialog, SelTempoScript& script) {
  EXPECT_TRUE(dialog.prepare());
  qoWin owner;
  SelTempoAnswered answered(script);
  return dialog.run(owner, 50, 20);
}

}  // namespace

// Value and word, else the first of the value, else none; the list shows
// every entry in two columns.
TEST(qowSelTempo, TheHeldEntrysRowIsSelectedWhenItOpens) {
  SelTempoList tempos(selTempoRows());
  struct Case {
    int tempo;
    const char* name;
    int row;
  };
  const Case cases[] = {{96, "Moderato", 2}, {96, "Presto", 1}, {100, "Allegro", -1}};
  for (const Case& c : cases) {
    qowSelTempo dialog;
    dialog.entry.tempo = c.tempo;
    dialog.entry.name = c.name;
    SelTempoScript script;
    script.answer = IDCANCEL;
    EXPECT_FALSE(runSelTempo(dialog, script));
    EXPECT_EQ(script.selected, c.row) << c.name;
    EXPECT_EQ(script.rows, 4);
    EXPECT_EQ(script.cells, std::vector<std::string>({"140", "Allegro"}));
    EXPECT_EQ(script.caption, qoStr("テンポの選択").text());
    EXPECT_EQ(script.frame.left, 50);
    EXPECT_EQ(script.frame.top, 20);
    EXPECT_EQ(script.listRect.left, 10);
    EXPECT_EQ(script.listRect.top, 10);
    EXPECT_EQ(script.listRect.right - script.listRect.left, 240);
    EXPECT_EQ(script.listRect.bottom - script.listRect.top, 400);
    EXPECT_FALSE(script.preparedWhileOpen);
  }
}

// A double click takes its row even when another row is selected; Enter
// ends with OK and Escape with cancel, both keeping the entry; a double
// click below the rows chooses nothing and the dialog stays for the answer.
TEST(qowSelTempo, ADoubleClickChoosesEnterAndEscapeKeepTheEntry) {
  SelTempoList tempos(selTempoRows());
  struct Case {
    int doubleClickRow;  // -1 none
    int answer;
    bool ok;
    int tempo;
    const char* name;
  };
  const Case cases[] = {
      {3, 0, true, 140, "Allegro"},
      {0, 0, true, 60, "Largo"},
      {-1, IDOK, true, 96, "Andante"},
      {-1, IDCANCEL, false, 96, "Andante"},
      {6, IDCANCEL, false, 96, "Andante"},
  };
  for (const Case& c : cases) {
    qowSelTempo dialog;
    dialog.entry.tempo = 96;
    dialog.entry.name = "Andante";
    SelTempoScript script;
    script.answer = c.answer;
    script.act = [&](qowSelTempo& d) {
      if (c.doubleClickRow >= 0) doubleClickRow(d, c.doubleClickRow);
    };
    EXPECT_EQ(runSelTempo(dialog, script), c.ok) << c.doubleClickRow << "/" << c.answer;
    EXPECT_EQ(script.selected, 1);
    EXPECT_EQ(dialog.entry.tempo, c.tempo) << c.doubleClickRow;
    EXPECT_EQ(std::string(dialog.entry.name.text()), c.name) << c.doubleClickRow;
  }
}

TEST(qowSelTempo, WithoutATempoListOnlyEnterAndEscapeRemain) {
  qocTempoList::destroyGlobal();
  struct Case {
    int answer;
    bool ok;
  };
  const Case cases[] = {{IDOK, true}, {IDCANCEL, false}};
  for (const Case& c : cases) {
    qowSelTempo dialog;
    qoWin owner;
    EXPECT_FALSE(dialog.choose(0));
    SelTempoScript script;
    script.answer = c.answer;
    script.act = [](qowSelTempo& d) { doubleClickRow(d, 0); };
    EXPECT_EQ(runSelTempo(dialog, script), c.ok) << c.answer;
    {
      // A run uses up its prepare.
      SelTempoAnswered answered(script);
      EXPECT_FALSE(dialog.run(owner, 0, 0));
    }
    EXPECT_EQ(script.rows, 0);
    EXPECT_EQ(script.selected, -1);
    EXPECT_EQ(dialog.entry.tempo, 120);
  }
}
