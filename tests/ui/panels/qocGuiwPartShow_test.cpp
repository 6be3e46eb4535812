// The part display panel through its window: the rows of the parts after
// the conductor part, the display and print switches that never leave the
// score without a shown or printed part, names and groups edited in place,
// and the document mark and new layout that every change brings at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qocGuiwPartShow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace partshowpanel {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

class PartShowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
  }
  void TearDown() override {
    panel.close();
    pump();
    qocScore::destroyGlobal();
  }
  void addParts(int count) {
    const char* names[] = {"Fl", "Ob", "Cl", "Fg"};
    for (int i = 0; i < count; ++i) score->appendPart(2)->name = names[i];
    score->layout(nullptr);
  }
  void open() {
    ASSERT_TRUE(panel.open(nullptr, score));
    ASSERT_TRUE(panel.open(owner));
    pump();
    host.marks.clear();
  }
  void press(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void pressCell(int row, int columnId) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, row, columnId));
    press(x + w / 2, y + h / 2);
  }
  void type(const char* text) {
    ASSERT_NE(panel.editor.hwnd, nullptr);
    SetWindowTextA(panel.editor.hwnd, text);
    SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  std::string cell(int row, int columnId) {
    qoStr out;
    panel.grid.cellText(out, row, panel.grid.columnById(columnId));
    return str(out);
  }

  qocScore* score = nullptr;
  ModifiedHost host;
  Owner owner;
  qocGuiwPartShow panel;
};

TEST_F(PartShowTest, OpensOnThePartsAfterTheConductorPart) {
  // Only the conductor part: an empty grid.
  open();
  EXPECT_EQ(panel.grid.rowCount(), 0);
  EXPECT_EQ(panel.selectedPart(), nullptr);
  panel.close();
  addParts(3);
  open();
  char caption[64] = {0};
  GetWindowTextA(panel.hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "ﾊﾟｰﾄ表示の設定");
  EXPECT_EQ(str(panel.closeButton.label), "閉じる");
  EXPECT_EQ(panel.closeButton.id(), 5488);
  EXPECT_EQ(panel.grid.id(), 5489);
  ASSERT_EQ(panel.grid.rowCount(), 3);
  EXPECT_EQ(panel.selectedPart(), score->getPart(1));
  std::vector<std::string> headings, row;
  for (int i = 0; i < panel.grid.columns.count(); ++i) {
    headings.push_back(str(panel.grid.columns.get(i)->title));
    qoStr text;
    panel.grid.cellText(text, 1, panel.grid.columns.get(i));
    row.push_back(str(text));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"表示", "ﾊﾟｰﾄ", "ﾊﾟｰﾄ名", "略号", "ｸﾞﾙｰﾌﾟ", "印刷"}));
  EXPECT_EQ(row, (std::vector<std::string>{"○", "2", "Ob", "", "OFF", "○"}));
  EXPECT_EQ(panel.grid.partAt(3), nullptr);
  EXPECT_EQ(panel.grid.partAt(-1), nullptr);
  int w = 0, h = 0;
  panel.preferredSize(w, h);
  EXPECT_EQ(w, 440);
  EXPECT_EQ(h, 400);
  // The button sits m inside the client's bottom right corner.
  EXPECT_EQ(panel.closeButton.rect.x + panel.closeButton.rect.width, 440 - 4);
  EXPECT_EQ(panel.closeButton.rect.y + panel.closeButton.rect.height, 400 - 4);
}

// The last shown part cannot be switched off, nor the last printed one;
// any other press switches the flag and lays the score out at once.
TEST_F(PartShowTest, TheLastShownOrPrintedPartStays) {
  addParts(2);
  open();
  const struct {
    int column;
    int row;
    int flagsAfter[2];  // of parts 1 and 2
  } steps[] = {
      {qocGuiwPartShowGrid::kShown, 0, {0, 1}},    // two shown: part 1 goes
      {qocGuiwPartShowGrid::kShown, 1, {0, 1}},    // part 2 is the last shown
      {qocGuiwPartShowGrid::kShown, 0, {1, 1}},    // part 1 comes back
      {qocGuiwPartShowGrid::kPrinted, 1, {1, 0}},  // two printed: part 2 goes
      {qocGuiwPartShowGrid::kPrinted, 0, {1, 0}},  // part 1 is the last printed
      {qocGuiwPartShowGrid::kPrinted, 1, {1, 1}},
  };
  int changes = 0;
  for (const auto& s : steps) {
    const int before = s.column == qocGuiwPartShowGrid::kShown ? score->getPart(1)->shown + score->getPart(2)->shown
                                                               : score->countPrintedParts();
    pressCell(s.row, s.column);
    for (int p = 0; p < 2; ++p) {
      qocPart* part = score->getPart(p + 1);
      EXPECT_EQ(s.column == qocGuiwPartShowGrid::kShown ? part->shown : part->shown2, s.flagsAfter[p])
          << "column " << s.column << " row " << s.row << " part " << p + 1;
    }
    const int after = s.column == qocGuiwPartShowGrid::kShown ? score->getPart(1)->shown + score->getPart(2)->shown
                                                              : score->countPrintedParts();
    if (after != before) ++changes;
    // The layout ran with the change: the shown list follows the flags.
    int shown = 0;
    for (int p = 1; p <= 2; ++p) shown += score->getPart(p)->shown;
    EXPECT_EQ(score->shownParts.count(), shown);
  }
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(host.marks, std::vector<bool>(4, true));
  EXPECT_TRUE(panel.isModified());
}

// The group list always offers "OFF" and "1".."8" keyed 0..8, with the
// part's group marked; a chosen group is shown, stored and laid out at once.
TEST_F(PartShowTest, TheGroupListAndAGroupChange) {
  addParts(2);
  open();
  EXPECT_EQ(cell(0, qocGuiwPartShowGrid::kGroup), "OFF");
  EXPECT_EQ(str(qocGuiwPartShowGrid::groupText(0)), "OFF");
  EXPECT_EQ(str(qocGuiwPartShowGrid::groupText(8)), "8");
  qocGuiwPartShowGrid::setGroupOf(score->getPart(2), 5);
  panel.grid.selectPart(score->getPart(2));
  pressCell(1, qocGuiwPartShowGrid::kGroup);  // the selected row: the list opens
  qoWinDropList& list = panel.grid.groupList;
  ASSERT_NE(list.hwnd, nullptr);
  std::vector<std::string> labels, values;
  for (int i = 0; i < list.choices.count(); ++i) {
    labels.push_back(str(list.choices.labelAt(i)));
    values.push_back(str(list.choices.valueAt(i)));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"OFF", "1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(host.marks.size(), 0u);
  score->shownParts.clear();  // so that the new layout shows
  SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwPartShow::kGroup, qoDropListChosen), 3);
  pump();
  qocPart* part = score->getPart(2);
  EXPECT_EQ(part->displayCode, 3);
  EXPECT_EQ(part->groupNumber, 3);  // what the print layout groups by
  EXPECT_EQ(cell(1, qocGuiwPartShowGrid::kGroup), "3");
  EXPECT_EQ(score->shownParts.count(), 2);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  // Back to no group.
  panel.grid.openGroupChoice(1);
  ASSERT_TRUE(panel.grid.chooseGroup(0));
  pump();
  EXPECT_EQ(cell(1, qocGuiwPartShowGrid::kGroup), "OFF");
  EXPECT_FALSE(panel.grid.chooseGroup(9));
}

// A name and an abbreviation typed into the grid go into the part; the
// document is marked and the score laid out before the panel closes.
TEST_F(PartShowTest, ARenameIsLaidOutAndMarkedAtOnce) {
  addParts(2);
  open();
  pressCell(0, qocGuiwPartShowGrid::kName);  // part 1 is selected: edits
  score->shownParts.clear();
  type("Flute");
  EXPECT_EQ(str(score->getPart(1)->name), "Flute");
  EXPECT_EQ(score->shownParts.count(), 2);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  pressCell(0, qocGuiwPartShowGrid::kAbbreviation);
  type("Fl.");
  EXPECT_EQ(str(score->getPart(1)->shortName), "Fl.");
  EXPECT_EQ(cell(0, qocGuiwPartShowGrid::kAbbreviation), "Fl.");
  // A first press on another row only selects it.
  pressCell(1, qocGuiwPartShowGrid::kName);
  EXPECT_EQ(panel.editor.hwnd, nullptr);
  EXPECT_EQ(panel.selectedPart(), score->getPart(2));
  EXPECT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(host.marks.size(), 2u);
}

// Closing marks the document again only after a change; a reload forgets
// the changes (they were marked already) and selects part 1 again.
TEST_F(PartShowTest, CloseAndReload) {
  addParts(3);
  open();
  panel.close();
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_TRUE(host.marks.empty());
  open();
  pressCell(0, qocGuiwPartShowGrid::kPrinted);
  ASSERT_TRUE(panel.isBoundAndModified());
  panel.grid.selectPart(score->getPart(3));
  ASSERT_TRUE(panel.reload());
  EXPECT_FALSE(panel.isModified());
  EXPECT_EQ(panel.selectedPart(), score->getPart(1));
  pressCell(0, qocGuiwPartShowGrid::kPrinted);
  host.marks.clear();
  SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwPartShow::kClose, 0), 0);
  pump();
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  // Without a score nothing opens.
  EXPECT_FALSE(panel.open(nullptr, nullptr));
}

}  // namespace partshowpanel
