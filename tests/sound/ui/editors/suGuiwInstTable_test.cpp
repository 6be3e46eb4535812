// The instrument table: its columns with and without the distribution
// column, the texts and marks of its cells, selection by identifier and
// then by name (also after a refill of a long table), and renaming through
// the in-place edit of a real tool window, driven by clicks and typed keys.
#include "suGuiwInstTable.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qocGuiSkin.h"
#include "suInstId.h"
#include "suInstInfo.h"

namespace insttabletest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// Entries of the index that the table shows; the test keeps them.
class Entries {
public:
  suInstInfo& add(const char* path, const char* name, int headerFlag = 1) {
    items.emplace_back(new suInstInfo());
    suInstInfo& entry = *items.back();
    entry.path = path;
    entry.name = name;
    entry.headerFlag = headerFlag;
    return entry;
  }
  // An identifier of the date with the first word as its own mark.
  static void stamp(suInstInfo& entry, int date, uint32_t word) {
    entry.id.valid = true;
    entry.id.date = date;
    entry.id.time = 120000;
    for (int i = 0; i < suInstId::wordCount; ++i) entry.id.uniqueWords[i] = word + i;
  }
  void showIn(suGuiwInstTable& table) const {
    table.entries.clear();
    for (const auto& item : items) table.entries.append(item.get());
  }
  std::vector<std::unique_ptr<suInstInfo>> items;
};

// ---- Columns ----------------------------------------------------------------

struct ColumnRow {
  int id;
  std::string title;
  int width;
  int alignment;
};

std::vector<ColumnRow> columnsOf(suGuiwInstTable& table) {
  std::vector<ColumnRow> rows;
  for (int i = 0; i < table.columns.count(); ++i) {
    qoListColumn* column = table.columns.get(i);
    rows.push_back({column->id, str(column->title), column->width,
                    column->element ? static_cast<qoCtrlType1*>(column->element)->alignment : -1});
  }
  return rows;
}

bool operator==(const ColumnRow& a, const ColumnRow& b) {
  return a.id == b.id && a.title == b.title && a.width == b.width && a.alignment == b.alignment;
}

std::ostream& operator<<(std::ostream& out, const ColumnRow& c) {
  return out << c.id << " " << c.title << " " << c.width << " " << c.alignment;
}

// Six columns without the distribution flag, seven with it, the
// distribution column after 更新; a rebuild replaces what was there.
TEST(suGuiwInstTable, ColumnsFollowTheDistributionFlag) {
  const std::vector<ColumnRow> six = {{1, "楽器名", 240, 1}, {3, "", 10, 4},
                                      {2, "状態", 50, 4},    {5, "更新", 80, 4},
                                      {6, "ｽﾍﾟｰｽ", 150, 1},  {7, "ﾌｫﾙﾀﾞ", 150, 1}};
  std::vector<ColumnRow> seven = six;
  seven.insert(seven.begin() + 4, ColumnRow{4, "配布", 50, 4});
  qoColorSet colours;
  suGuiwInstTable table;
  table.setOwner(&colours);
  ASSERT_TRUE(table.buildColumns());
  EXPECT_EQ(columnsOf(table), six);
  table.showDistribution = true;
  ASSERT_TRUE(table.buildColumns());
  EXPECT_EQ(columnsOf(table), seven);
  table.showDistribution = false;
  ASSERT_TRUE(table.buildColumns());
  EXPECT_EQ(columnsOf(table), six);
  EXPECT_EQ(table.columnById(suGuiwInstTable::kColumnDistribution), nullptr);
  // The cells carry the table's look, or they would draw nothing.
  for (int i = 0; i < table.columns.count(); ++i)
    EXPECT_EQ(table.columns.get(i)->element->owner, &colours) << i;
}

// ---- Cell texts -------------------------------------------------------------

TEST(suGuiwInstTable, StatusAndDateTexts) {
  const std::pair<int, const char*> statuses[] = {
      {0, ""}, {1, "New"}, {7, "Er7"}, {3, "Er3"}, {-1, "Er-1"}};
  for (const auto& s : statuses) EXPECT_EQ(str(suGuiwInstTable::statusText(s.first)), s.second);
  const std::pair<int, const char*> dates[] = {{0, ""},
                                               {-20240905, ""},
                                               {20240905, "2024-09-05"},
                                               {19991231, "1999-12-31"},
                                               {20250101, "2025-01-01"}};
  for (const auto& d : dates) EXPECT_EQ(str(suGuiwInstTable::dateText(d.first)), d.second);
}

TEST(suGuiwInstTable, IdTextShowsTheFiveWordsInHex) {
  suInstId id;
  const uint32_t words[] = {0x1, 0xABCDEF01, 0x0, 0xFFFFFFFF, 0x00C0FFEE};
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = words[i];
  id.date = 20240905;
  EXPECT_EQ(str(suGuiwInstTable::idText(id)), "00000001-ABCDEF01-00000000-FFFFFFFF-00C0FFEE");
}

// Every column's text of one row, through the cell text the list draws.
TEST(suGuiwInstTable, CellTextsOfARow) {
  struct Case {
    int headerFlag;
    int status;
    int date;
    std::vector<std::string> texts;  // columns 1 to 7
  };
  const Case cases[] = {
      {1, 0, 0, {"Piano A", "", "", "", "", "Main", "Keys"}},
      {1, 1, 20240905, {"Piano A", "New", "", "", "2024-09-05", "Main", "Keys"}},
      {0, 7, 20241130, {"Piano A (Grand)", "Er7", "", "", "2024-11-30", "Main", "Keys"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Entries shown;
    suInstInfo& entry = shown.add("C:\\sound\\inst\\Work Preset\\Keys\\Piano A.vqswork", "Grand",
                                  c.headerFlag);
    entry.dataState = c.status;
    entry.id.date = c.date;
    entry.space = "Main";
    entry.subfolder = "Keys";
    entry.distributable = 1;
    entry.dataFlag = 1;
    suGuiwInstTable table;
    table.showDistribution = true;
    table.buildColumns();
    shown.showIn(table);
    ASSERT_EQ(table.rowCount(), 1);
    for (int id = 1; id <= 7; ++id) {
      qoStr text;
      ASSERT_TRUE(table.cellText(text, 0, table.columnById(id)));
      EXPECT_EQ(str(text), c.texts[id - 1]) << id;
    }
    // Outside the rows: nothing.
    EXPECT_EQ(table.entryAt(1), nullptr);
    EXPECT_EQ(table.entryAt(-1), nullptr);
    EXPECT_EQ(str(table.columnText(1, suGuiwInstTable::kColumnName)), "");
  }
}

// A path without folder or extension still gives its title; an empty
// path gives an empty title.
TEST(suGuiwInstTable, NameTextOfUnusualPaths) {
  const struct {
    const char* path;
    int headerFlag;
    const char* text;
  } cases[] = {{"Solo.vqsinst", 1, "Solo"},
               {"C:\\a.b\\Pad.Warm.vqswork", 1, "Pad.Warm"},
               {"", 1, ""},
               {"", 0, " (Lead)"}};
  for (const auto& c : cases) {
    suInstInfo entry;
    entry.path = c.path;
    entry.name = "Lead";
    entry.headerFlag = c.headerFlag;
    EXPECT_EQ(str(suGuiwInstTable::nameText(entry)), c.text) << c.path;
  }
}

// ---- Marks ------------------------------------------------------------------

const Rgb kBlack{0, 0, 0};
const Rgb kStatusColour{0, 250, 0};
const Rgb kDistributionColour{250, 0, 0};
const Rgb kOverColour{0, 0, 250};

// Each mark is a solid 8 x 8 picture of its own colour; the skin holds
// the over picture.
class InstTableMarks : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocGuiSkin::createGlobal());
    solidImage(*qocGuiSkin::instance()->picture(suGuiwInstTable::kOverPicture), 8, 8,
               kOverColour);
    solidImage(statusMark, 8, 8, kStatusColour);
    solidImage(distributionMark, 8, 8, kDistributionColour);
    table.setOwner(&colours);
    table.setMarks(&statusMark, &distributionMark);
    table.setBounds(0, 0, 900, 200);
  }
  void TearDown() override { qocGuiSkin::destroyGlobal(); }
  // Rows: status 0, 1, 7; the over flag on the second, distributable the
  // third.
  void fill(bool distribution) {
    const int statuses[] = {0, 1, 7};
    for (int status : statuses) {
      suInstInfo& entry = shown.add("x.vqswork", "x");
      entry.dataState = status;
    }
    shown.items[1]->dataFlag = 1;
    shown.items[2]->distributable = 1;
    shown.showIn(table);
    table.showDistribution = distribution;
    ASSERT_TRUE(table.buildColumns());
    clearSurface(surface, 900, 200, kBlack);
    ASSERT_TRUE(table.draw(&surface, 0, 0));
  }
  Rgb centreOf(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!table.cellRectById(x, y, w, h, row, column)) return kBlack;
    return pixelAt(surface, x + w / 2, y + h / 2);
  }
  int count(const Rgb& colour) {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (pixelAt(surface, x, y) == colour) ++n;
    return n;
  }
  qoColorSet colours;
  qoBitmap statusMark, distributionMark, surface;
  Entries shown;
  suGuiwInstTable table;
};

// "New" with the status mark only for status 1; the over picture only in
// the narrow column of a flagged entry; the distribution mark only in the
// distribution column of a distributable entry. Each drawn once, whole.
TEST_F(InstTableMarks, MarksAreCentredInTheirCellsOnlyWhenTheFlagIsSet) {
  fill(true);
  EXPECT_EQ(centreOf(1, suGuiwInstTable::kColumnStatus), kStatusColour);
  EXPECT_EQ(centreOf(1, suGuiwInstTable::kColumnOver), kOverColour);
  EXPECT_EQ(centreOf(2, suGuiwInstTable::kColumnDistribution), kDistributionColour);
  EXPECT_EQ(count(kStatusColour), 64);
  EXPECT_EQ(count(kOverColour), 64);
  EXPECT_EQ(count(kDistributionColour), 64);
  const struct {
    int row, column;
    bool drawn;
  } cases[] = {{0, 2, false}, {1, 2, true},  {2, 2, false}, {0, 3, false}, {1, 3, true},
               {0, 4, false}, {2, 4, true},  {1, 1, false}, {1, 5, false}, {3, 2, false}};
  for (const auto& c : cases) {
    qoBitmap scratch;
    clearSurface(scratch, 60, 40, kBlack);
    EXPECT_EQ(table.cellMark(&scratch, c.row, c.column, 0, 0, 60, 40), c.drawn)
        << c.row << " " << c.column;
  }
}

TEST_F(InstTableMarks, WithoutTheDistributionColumnNoDistributionMarkIsDrawn) {
  fill(false);
  EXPECT_EQ(table.columns.count(), 6);
  EXPECT_EQ(count(kDistributionColour), 0);
  qoBitmap scratch;
  clearSurface(scratch, 60, 40, kBlack);
  EXPECT_FALSE(table.cellMark(&scratch, 2, suGuiwInstTable::kColumnDistribution, 0, 0, 60, 40));
  // The other marks still show.
  EXPECT_EQ(centreOf(1, suGuiwInstTable::kColumnStatus), kStatusColour);
  EXPECT_EQ(centreOf(1, suGuiwInstTable::kColumnOver), kOverColour);
}

// A mark the owner never gave, or a skin picture that did not load,
// draws nothing and the texts still do.
TEST_F(InstTableMarks, MissingPicturesDrawNothing) {
  table.setMarks(nullptr, nullptr);
  // A new skin that loaded no files has every picture empty.
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  ASSERT_EQ(qocGuiSkin::instance()->picture(suGuiwInstTable::kOverPicture)->width(), 0);
  fill(true);
  EXPECT_EQ(count(kStatusColour) + count(kOverColour) + count(kDistributionColour), 0);
  qoBitmap scratch;
  clearSurface(scratch, 60, 40, kBlack);
  EXPECT_FALSE(table.cellMark(&scratch, 1, suGuiwInstTable::kColumnStatus, 0, 0, 60, 40));
  EXPECT_FALSE(table.cellMark(&scratch, 1, suGuiwInstTable::kColumnOver, 0, 0, 60, 40));
  // The name cell still shows its text: more than the face colour in it.
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(table.cellRectById(x, y, w, h, 1, suGuiwInstTable::kColumnName));
  const Rgb face = pixelAt(surface, x + w - 2, y + h / 2);
  int inked = 0;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w / 2; ++px) inked += pixelAt(surface, px, py) == face ? 0 : 1;
  EXPECT_GT(inked, 0);
}

// ---- Selection --------------------------------------------------------------

// Rows: "Bass" (id 100), "Lead" (200), "Bass" (300), "Pad" (400).
class InstTableSelect : public ::testing::Test {
protected:
  void SetUp() override {
    const char* names[] = {"Bass", "Lead", "Bass", "Pad"};
    for (int i = 0; i < 4; ++i)
      Entries::stamp(shown.add("x.vqswork", names[i]), 20240905, 100 * (i + 1));
    shown.showIn(table);
    table.buildColumns();
  }
  suInstId idOf(uint32_t word) {
    suInstInfo probe;
    Entries::stamp(probe, 20240905, word);
    return probe.id;
  }
  Entries shown;
  suGuiwInstTable table;
};

TEST_F(InstTableSelect, ByIdentifierElseByName) {
  const suInstId lead = idOf(200), secondBass = idOf(300), unknown = idOf(900);
  suInstId cleared;
  const struct {
    const suInstId* id;
    const char* name;
    bool found;
    int row;
  } cases[] = {
      {&secondBass, "Bass", true, 2},  // the identifier wins over the first name
      {&lead, "Pad", true, 1},         // a matching identifier, whatever the name
      {&unknown, "Bass", true, 0},     // not among the entries: the first name
      {nullptr, "Pad", true, 3},       // no identifier: by name
      {&cleared, "Lead", true, 1},     // an identifier never stamped matches none
      {&unknown, "Organ", false, -1},
      {nullptr, "", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table.select(3);  // something selected before
    EXPECT_EQ(table.selectById(c.id, c.name), c.found);
    EXPECT_EQ(table.selection(), c.row);
    EXPECT_EQ(table.selectedEntry(), c.row < 0 ? nullptr : shown.items[c.row].get());
  }
}

// The identifier compares every field: the same words at another time
// are another instrument.
TEST_F(InstTableSelect, AnIdentifierDifferingInOneFieldFallsBackToTheName) {
  suInstId other = idOf(300);
  other.time += 1;
  EXPECT_TRUE(table.selectById(&other, "Lead"));
  EXPECT_EQ(table.selection(), 1);
  other = idOf(300);
  other.uniqueWords[4] ^= 1;
  EXPECT_TRUE(table.selectById(&other, "Pad"));
  EXPECT_EQ(table.selection(), 3);
}

// An entry of the index (another object) is found by its identifier, the
// null entry clears the selection and scrolls back to the top.
TEST_F(InstTableSelect, SelectEntryUsesIdentifierAndName) {
  suInstInfo copy;
  copy.copyFrom(*shown.items[2]);
  copy.setId(shown.items[2]->id);
  EXPECT_TRUE(table.selectEntry(&copy));
  EXPECT_EQ(table.selection(), 2);
  table.vertical.setPosition(30);
  EXPECT_FALSE(table.selectEntry(nullptr));
  EXPECT_EQ(table.selection(), -1);
  EXPECT_EQ(table.selectedEntry(), nullptr);
  EXPECT_EQ(table.vertical.position, 0);
}

// A long table refilled in another order: the instrument selected before
// is found again by its identifier, in its new row, and shown.
TEST(suGuiwInstTable, SelectionFollowsTheInstrumentAcrossARefill) {
  qoColorSet colours;
  Entries index;
  for (int i = 0; i < 60; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Inst %02d", i);
    Entries::stamp(index.add("x.vqswork", name), 20240101 + i, 1000 + 10 * i);
  }
  suGuiwInstTable table;
  table.setOwner(&colours);
  table.setBounds(0, 0, 600, 300);
  index.showIn(table);
  table.buildColumns();
  ASSERT_TRUE(table.selectEntry(index.items[5].get()));
  suInstInfo* chosen = table.selectedEntry();
  ASSERT_EQ(chosen, index.items[5].get());
  // Refilled with the entries in reverse order, as a new sort would give.
  table.entries.clear();
  for (int i = 59; i >= 0; --i) table.entries.append(index.items[i].get());
  table.buildColumns();
  ASSERT_TRUE(table.selectById(&chosen->id, chosen->name));
  EXPECT_EQ(table.selection(), 54);
  EXPECT_EQ(table.selectedEntry(), chosen);
  const int top = 54 * table.rowHeight;
  EXPECT_LE(table.vertical.position, top);
  EXPECT_GE(table.vertical.position + table.vertical.page, top + table.rowHeight);
  // Refilled with fewer entries that lack it: nothing selected, no stale
  // row past the end.
  table.entries.clear();
  for (int i = 0; i < 3; ++i) table.entries.append(index.items[i].get());
  table.buildColumns();
  EXPECT_FALSE(table.selectById(&chosen->id, chosen->name));
  EXPECT_EQ(table.selection(), -1);
  EXPECT_EQ(table.selectedEntry(), nullptr);
  EXPECT_LE(table.vertical.position, 0);
}

// ---- In a real window ---------------------------------------------------------

// A tool window hosting the table as the selection window does: presses
// go to the table, committed edits are recorded.
class InstTableHost : public ControlTool {
public:
  InstTableHost() : ControlTool(700, 400) {}
  int controlsEditedText(qoWin* window, int id, qoStr text) override {
    edits.push_back({id, str(text)});
    return ControlTool::controlsEditedText(window, id, text);
  }
  std::vector<std::pair<int, std::string>> edits;
};

class InstTableWindow : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 40; ++i) {
      char path[64], name[16];
      snprintf(path, sizeof path, "C:\\sound\\inst\\Work Preset\\F\\Inst %02d.vqswork", i);
      snprintf(name, sizeof name, "Name %02d", i);
      Entries::stamp(shown.add(path, name, i % 2), 20240905, 10 * i + 1);
    }
    shown.showIn(table);
    table.setId(7);
    table.setOwner(&host.colours);
    table.buildColumns();
    table.setBounds(10, 10, 680, 380);
    host.controls.add(&table);
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(host.open(owner));
    pumpRounds();
  }
  void TearDown() override {
    host.destroyWindow();
    owner.destroyWindow();
  }
  void click(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  // A click in the middle of a row's name cell as it shows now.
  void clickRow(int row) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(table.cellRectById(x, y, w, h, row, suGuiwInstTable::kColumnName));
    click(x + w / 2, y + h / 2);
  }
  void type(const char* keys) {
    ASSERT_NE(host.editor.hwnd, nullptr);
    for (const char* k = keys; *k; ++k)
      SendMessageA(host.editor.hwnd, WM_CHAR, (WPARAM)(unsigned char)*k, 1);
    SendMessageA(host.editor.hwnd, WM_KEYDOWN, VK_RETURN, 1);
    pumpRounds();
  }
  std::string editorText() {
    char text[128] = {0};
    if (host.editor.hwnd) GetWindowTextA(host.editor.hwnd, text, sizeof text);
    return text;
  }
  RECT editorRect() {
    RECT r{};
    GetWindowRect(host.editor.hwnd, &r);
    MapWindowPoints(nullptr, host.hwnd, (POINT*)&r, 2);
    return r;
  }

  ToolOwner owner;
  InstTableHost host;
  Entries shown;
  suGuiwInstTable table;
};

// A clicked row is selected; the rename opens the edit over its name cell
// with the file title, the typed name comes back to the window as 1651.
TEST_F(InstTableWindow, RenamingTheClickedRowReportsTheTypedName) {
  clickRow(3);
  ASSERT_EQ(table.selectedEntry(), shown.items[3].get());
  ASSERT_TRUE(table.renameSelected(&host));
  ASSERT_NE(host.editor.hwnd, nullptr);
  EXPECT_EQ(editorText(), "Inst 03");  // the title only, though the name does not follow it
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(table.cellRectById(x, y, w, h, 3, suGuiwInstTable::kColumnName));
  const RECT r = editorRect();
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
  SendMessageA(host.editor.hwnd, EM_SETSEL, 0, -1);
  type("Brass 1");
  EXPECT_EQ(host.edits, (std::vector<std::pair<int, std::string>>{{1651, "Brass 1"}}));
  EXPECT_EQ(host.editor.hwnd, nullptr);
  // The table renames nothing itself.
  EXPECT_EQ(str(shown.items[3]->path.fileTitle()), "Inst 03");
}

// Without a selected row, a name column or a window nothing opens.
TEST_F(InstTableWindow, RenameNeedsASelectedRowANameColumnAndAWindow) {
  click(100, 5);  // above the table: the selection stays cleared
  EXPECT_EQ(table.selection(), -1);
  EXPECT_FALSE(table.renameSelected(&host));
  EXPECT_EQ(host.editor.hwnd, nullptr);
  clickRow(1);
  ASSERT_EQ(table.selection(), 1);
  EXPECT_FALSE(table.renameSelected(nullptr));
  EXPECT_EQ(host.editor.hwnd, nullptr);
  table.clear();
  EXPECT_FALSE(table.renameSelected(&host));
  EXPECT_EQ(host.editor.hwnd, nullptr);
  EXPECT_TRUE(host.edits.empty());
}

// The wheel scrolls the long table; a click then selects the row under
// the pointer, and a rename of a row scrolled out of view brings it back
// so the edit opens inside the table.
TEST_F(InstTableWindow, ScrollingALongTable) {
  const int before = table.vertical.position;
  SendMessageA(host.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-120 * 5)), MAKELPARAM(300, 200));
  pumpRounds();
  EXPECT_GT(table.vertical.position, before);
  const int firstShown = table.vertical.position / table.rowHeight;
  // The click lands on the row that shows there.
  const int y = table.rect.y + table.headerHeight + table.rowHeight / 2 + table.rowHeight;
  click(100, y);
  const int row =
      (y - table.rect.y - table.headerHeight + table.vertical.position) / table.rowHeight;
  EXPECT_GE(row, firstShown);
  EXPECT_EQ(table.selectedEntry(), shown.items[row].get());
  // Scrolled back to the top, the selected row is out of view until the
  // rename shows it.
  SendMessageA(host.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(120 * 20)), MAKELPARAM(300, 200));
  pumpRounds();
  ASSERT_EQ(table.vertical.position, 0);
  ASSERT_TRUE(table.selectById(&shown.items[39]->id, ""));
  table.vertical.setPosition(0);
  ASSERT_TRUE(table.renameSelected(&host));
  const RECT r = editorRect();
  EXPECT_GE(r.top, table.rect.y + table.headerHeight);
  EXPECT_LE(r.bottom, table.rect.y + table.rect.height);
  EXPECT_EQ(editorText(), "Inst 39");
}

}  // namespace insttabletest
