// The bracket panel through its window: the part choices, adding, editing,
// sorting and deleting brackets, the enabled states, and the document mark
// that every applied change sets at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocGuiwBr.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace bracketpanel {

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

std::vector<std::string> g_asked;
int g_answer = IDNO;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

// A score of the conductor part and `parts` named parts, its bracket list
// edited by an open panel.
class BracketPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_asked.clear();
  }
  void TearDown() override {
    panel.close();
    qoMessageBoxInstall(previousBox);
    qocScore::destroyGlobal();
  }
  void addParts(int count) {
    const char* names[] = {"Fl", "Ob", "Cl", "Fg", "Hn"};
    for (int i = 0; i < count; ++i) score->appendPart(2)->name = names[i];
  }
  qocBracket* addBracket(const char* name, int kind, int first, int last) {
    return score->brackets.add(new qocBracket(name, "", first, last, kind, 1));
  }
  void open() {
    ASSERT_TRUE(panel.setup(nullptr, &score->brackets));
    ASSERT_TRUE(panel.open(owner));
    pump();
    host.marks.clear();
  }
  void press(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(const qoCtrl& control) {
    press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void clickRow(int row) {
    const qocGuiwBrGrid& grid = panel.grid;
    press(grid.rect.x + 40, grid.rect.y + grid.headerHeight + row * grid.rowHeight + grid.rowHeight / 2);
  }
  void clickStrip(int id) { click(*panel.strip.elementById(id)); }
  void choose(int command, int row) {
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(command, qoDropListChosen), row);
    pump();
  }
  // Types into the open in-place editor and commits it with Enter.
  void type(const char* text) {
    ASSERT_NE(panel.editor.hwnd, nullptr);
    SetWindowTextA(panel.editor.hwnd, text);
    SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < score->brackets.count(); ++i) out.push_back(str(score->brackets.at(i)->name));
    return out;
  }

  qocScore* score = nullptr;
  ModifiedHost host;
  Owner owner;
  qocGuiwBr panel;
  qoMessageBoxFn previousBox = nullptr;
};

// Both part selectors list "number.name" from part 1; the conductor part
// is never offered, and alone it leaves them empty.
TEST_F(BracketPanelTest, PartChoicesLeaveOutTheConductorPart) {
  open();
  EXPECT_EQ(panel.startList.choices.count(), 0);
  EXPECT_EQ(panel.endList.choices.count(), 0);
  // A new bracket in a score without parts spans part 1.
  clickStrip(qocGuiwBr::kAdd);
  ASSERT_EQ(score->brackets.count(), 1);
  EXPECT_EQ(score->brackets.at(0)->firstPart, 1);
  EXPECT_EQ(score->brackets.at(0)->lastPart, 1);
  panel.close();
  addParts(3);
  open();
  std::vector<std::string> labels, values;
  for (int i = 0; i < panel.startList.choices.count(); ++i) {
    labels.push_back(str(panel.startList.choices.labelAt(i)));
    values.push_back(str(panel.endList.choices.valueAt(i)));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1.Fl", "2.Ob", "3.Cl"}));
  EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3"}));
}

// A new brace "新規" starts after the selected bracket's end part, or
// without a selection at the first part no bracket spans.
TEST_F(BracketPanelTest, NewBracesStartWhereTheScoreSuggests) {
  addParts(5);
  addBracket("Wood", 1, 1, 2);
  open();
  ASSERT_EQ(panel.selectedBracket(), score->brackets.at(0));
  clickStrip(qocGuiwBr::kAdd);
  qocBracket* added = panel.selectedBracket();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(str(added->name), "新規");
  EXPECT_EQ(added->kind, 2);
  EXPECT_EQ(added->firstPart, 3);
  EXPECT_EQ(added->lastPart, 3);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  // No selection: the first part that no bracket spans (1..3 are).
  panel.grid.selectBracket(nullptr);
  clickStrip(qocGuiwBr::kAdd);
  EXPECT_EQ(panel.selectedBracket()->firstPart, 4);
  EXPECT_EQ(score->brackets.count(), 3);
}

// Text and abbreviation belong to a brace: editable there, disabled for a
// large bracket; without a selection the bracket controls are disabled.
TEST_F(BracketPanelTest, OnlyABraceTakesTextAndAbbreviation) {
  addParts(4);
  addBracket("Large", 1, 1, 4);
  addBracket("Brace", 2, 3, 4);
  open();
  const struct {
    int row;  // -1: none selected
    bool deleteOn, kindOn, textOn;
  } cases[] = {{0, true, true, false}, {1, true, true, true}, {-1, false, false, false}};
  for (const auto& c : cases) {
    panel.grid.selectBracket(c.row < 0 ? nullptr : score->brackets.at(c.row));
    panel.refreshValues();
    EXPECT_EQ(!panel.strip.elementById(qocGuiwBr::kDelete)->disabled, c.deleteOn) << c.row;
    for (qoCtrl* control : {(qoCtrl*)&panel.kindField, (qoCtrl*)&panel.startField, (qoCtrl*)&panel.endField,
                            (qoCtrl*)&panel.barLinesBox, (qoCtrl*)&panel.kindLabel})
      EXPECT_EQ(!control->disabled, c.kindOn) << c.row;
    for (qoCtrl* control : {(qoCtrl*)&panel.textField, (qoCtrl*)&panel.abbreviationField, (qoCtrl*)&panel.textLabel})
      EXPECT_EQ(!control->disabled, c.textOn) << c.row;
  }
  EXPECT_EQ(str(panel.kindField.text()), "");
  // The brace's text and abbreviation are typed in place.
  clickRow(1);
  EXPECT_EQ(str(panel.kindField.text()), "中括弧");
  EXPECT_EQ(str(panel.startField.text()), "3.Cl");
  click(panel.textField);
  type("Strings");
  click(panel.abbreviationField);
  type("Str.");
  EXPECT_EQ(str(score->brackets.at(1)->text), "Strings");
  EXPECT_EQ(str(score->brackets.at(1)->abbreviation), "Str.");
  EXPECT_EQ(host.marks, (std::vector<bool>{true, true}));
  // A large bracket's field takes no press.
  clickRow(0);
  click(panel.textField);
  EXPECT_EQ(panel.editor.hwnd, nullptr);
}

// Brackets that start at the same part are listed large bracket first
// after any change, and the edited bracket stays selected.
TEST_F(BracketPanelTest, ChangesSortTheListWithTheSelectionKept) {
  addParts(4);
  addBracket("A", 2, 1, 2);
  addBracket("B", 1, 3, 4);
  open();
  clickRow(1);
  qocBracket* moved = panel.selectedBracket();
  ASSERT_EQ(str(moved->name), "B");
  choose(qocGuiwBr::kStartPart, 0);  // "1.Fl"
  EXPECT_EQ(moved->firstPart, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(panel.selectedBracket(), moved);
  // A brace chosen for it now goes after the other at part 1.
  choose(qocGuiwBr::kKind, 1);
  EXPECT_EQ(moved->kind, 2);
  choose(qocGuiwBr::kEndPart, 3);
  EXPECT_EQ(moved->lastPart, 4);
  // The bar-line box inverts the flag.
  click(panel.barLinesBox);
  EXPECT_EQ(moved->joinBarLines, 0);
  EXPECT_EQ(panel.selectedBracket(), moved);
  EXPECT_EQ(host.marks, (std::vector<bool>{true, true, true, true}));
  // A choice outside the list changes nothing.
  choose(qocGuiwBr::kKind, 5);
  EXPECT_EQ(moved->kind, 2);
  EXPECT_EQ(host.marks.size(), 4u);
}

// The selected row's name is edited in place; a press on another row only
// selects it.
TEST_F(BracketPanelTest, TheSelectedRowsNameIsEditedInPlace) {
  addParts(3);
  addBracket("Wood", 1, 1, 2);
  addBracket("Brass", 1, 3, 3);
  open();
  clickRow(1);  // selects
  EXPECT_EQ(panel.editor.hwnd, nullptr);
  EXPECT_EQ(str(panel.selectedBracket()->name), "Brass");
  clickRow(1);  // edits
  type("Horns");
  EXPECT_EQ(names(), (std::vector<std::string>{"Wood", "Horns"}));
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_TRUE(panel.isModified());
}

// Deleting asks with the bracket's name; No keeps it, Yes removes it and
// selects the row before.
TEST_F(BracketPanelTest, DeletingAsksFirst) {
  addParts(3);
  addBracket("Wood", 1, 1, 1);
  addBracket("Brass", 1, 2, 2);
  addBracket("Keys", 1, 3, 3);
  open();
  clickRow(2);
  g_answer = IDNO;
  clickStrip(qocGuiwBr::kDelete);
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0], "「 Keys 」 を削除しますか？");
  EXPECT_EQ(score->brackets.count(), 3);
  EXPECT_TRUE(host.marks.empty());
  g_answer = IDYES;
  clickStrip(qocGuiwBr::kDelete);
  EXPECT_EQ(names(), (std::vector<std::string>{"Wood", "Brass"}));
  EXPECT_EQ(str(panel.selectedBracket()->name), "Brass");
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  // Deleting the first row leaves nothing selected.
  clickRow(0);
  clickStrip(qocGuiwBr::kDelete);
  EXPECT_EQ(names(), (std::vector<std::string>{"Brass"}));
  EXPECT_EQ(panel.selectedBracket(), nullptr);
}

// One edit marks the document at once, while the panel is still open;
// reloading starts afresh and the close button closes.
TEST_F(BracketPanelTest, OneEditMarksTheDocumentBeforeThePanelCloses) {
  addParts(2);
  addBracket("All", 1, 1, 2);
  open();
  EXPECT_TRUE(host.marks.empty());
  click(panel.barLinesBox);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_NE(panel.hwnd, nullptr);
  EXPECT_TRUE(panel.hasChanges());
  EXPECT_TRUE(panel.reload());
  EXPECT_FALSE(panel.isModified());
  EXPECT_EQ(panel.selectedBracket(), score->brackets.at(0));
  click(panel.closeButton);
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_EQ(host.marks, std::vector<bool>{true});  // nothing new to mark
}

}  // namespace bracketpanel
