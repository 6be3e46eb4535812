// The table item: its columns and rows, the row a press selects, the
// release it reports, and how it draws through its off-screen surface.
#include "qoItemTable.h"

#include <gtest/gtest.h>

#include "qoBitmapTestUtil.h"
#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;
using itemtest::ChangeGroup;
using itemtest::EditFrame;
using itemtest::format;
using itemtest::place;

namespace {

// Counts the rows and columns deleted.
int deletedRecords = 0;
// Deletion through a qoItemRow pointer is counted too: override compiles only because the base
// destructor is virtual.
class CountedRow : public qoItemRow {
public:
  ~CountedRow() override { ++deletedRecords; }
};
class CountedColumn : public qoItemColumn {
public:
  ~CountedColumn() override { ++deletedRecords; }
};

TEST(qoItemTable, Defaults) {
  qoItemTable table;
  EXPECT_EQ(11, table.kind);
  EXPECT_EQ(2, table.style);
  EXPECT_EQ(1, table.borderWidth);
  EXPECT_EQ(0xFFFFFFu, table.backgroundColour);
  EXPECT_EQ(0u, table.textColour);
  // 50 is 0x32, added to each byte: 0x78 becomes 0xAA, 0x96 becomes 0xC8, and 0xFF stays at its
  // ceiling.
  EXPECT_EQ(0xFFC8AAu, table.selectionColour);  // 0xFF9678 lightened by 50
  EXPECT_EQ(18, table.headerHeight);
  EXPECT_EQ(20, table.rowHeight);
  EXPECT_EQ(-1, table.selectedRow);
  EXPECT_EQ(0, table.columns.count());
  EXPECT_EQ(0, table.rows.count());
}

TEST(qoItemTable, ColumnsAndRows) {
  qoItemTable table;
  qoItemColumn* a = table.addColumn(3, "Name", 80, 4);
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(3, a->id);
  EXPECT_STREQ("Name", a->title.text());
  EXPECT_EQ(80, a->width);
  EXPECT_EQ(4, a->alignment);
  table.addColumn(5, "Value", 40, 2);
  EXPECT_EQ(2, table.columns.count());

  const char* first = "one";
  qoItemRow* r0 = table.addRow(first);
  qoItemRow* r1 = table.addRow(nullptr);
  ASSERT_NE(nullptr, r0);
  ASSERT_NE(nullptr, r1);
  EXPECT_EQ(0, r0->index);
  EXPECT_EQ(first, r0->data);  // not copied
  EXPECT_EQ(1, r1->index);
  EXPECT_EQ(nullptr, r1->data);

  // clearAll takes the columns away and leaves the rows to refreshRows.
  EXPECT_TRUE(table.clearAll());
  EXPECT_EQ(0, table.columns.count());
  EXPECT_EQ(2, table.rows.count());
  EXPECT_TRUE(table.clearRows());
  EXPECT_EQ(0, table.rows.count());
  // With the rows gone the index starts at 0 again, so it is the row's place in the list and not a
  // running number.
  EXPECT_EQ(0, table.addRow("again")->index);
}

TEST(qoItemTable, OwnsItsColumnsAndRows) {
  deletedRecords = 0;
  {
    qoItemTable table;
    table.columns.append(new CountedColumn());
    table.rows.append(new CountedRow());
    table.rows.append(new CountedRow());
    EXPECT_TRUE(table.clearColumns());
    EXPECT_EQ(1, deletedRecords);
    table.columns.append(new CountedColumn());
  }
  // One column went with clearColumns; the two rows and the later column go when the table leaves
  // its scope, which makes 1 + 3 = 4.
  EXPECT_EQ(4, deletedRecords);
}

TEST(qoItemTable, RowRectangles) {
  qoItemRow row;
  row.cellX = 10;
  row.cellY = 20;
  row.cellWidth = 60;
  row.cellHeight = 18;
  int x = 0, y = 0, w = 0, h = 0;
  EXPECT_TRUE(row.rect(&x, &y, &w, &h));
  EXPECT_EQ(format("%d %d %d %d", 10, 20, 60, 18), format("%d %d %d %d", x, y, w, h));
  EXPECT_TRUE(row.innerRect(&x, &y, &w, &h));
  // The inner rectangle gives up 4 pixels left and right and none above or below: x is 10 + 4 = 14
  // and the width 60 - 8 = 52.
  EXPECT_EQ(format("%d %d %d %d", 14, 20, 52, 18), format("%d %d %d %d", x, y, w, h));
}

class qoItemTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    table.id = 30;
    place(table, group, frame, 0, 0, 200, 100);
    table.addRow("a");
    table.addRow("b");
    table.addRow("c");
  }
  EditFrame frame;
  ChangeGroup group;
  qoItemTable table;
};

// Header 18, rows of 20, three rows: row r lies at y = 18 + 20 r .. 37 + 20 r.
TEST_F(qoItemTableTest, PressSelectsTheRowUnderIt) {
  struct Case {
    // The y values sit on both sides of each edge: (77 - 18) / 20 is still row 2, while 78 gives
    // 3, one past the last row. A y below 18 is in the header and hits no row.
    int y, row;
  } cases[] = {{0, -1}, {10, -1}, {17, -1}, {18, 0}, {37, 0}, {38, 1},
               {57, 1}, {58, 2}, {77, 2}, {78, -1}, {300, -1}};
  for (const Case& c : cases) {
    // 5 is neither a row of this table nor -1, so a press that hits nothing has to write -1 itself
    // to pass.
    table.selectedRow = 5;
    // Event 2 is the press, which selects and takes the capture even where no row is hit; event 4
    // is the release, which gives the capture back.
    EXPECT_TRUE(table.dispatchPointer(2, 50, c.y, 1, 0));
    EXPECT_EQ(c.row, table.selectedRow) << c.y;
    EXPECT_TRUE(frame.captured) << c.y;
    EXPECT_TRUE(table.dispatchPointer(4, 50, c.y, 1, 0));
    EXPECT_FALSE(frame.captured);
  }
  // Each of the eleven press and release pairs reports once, also those that selected nothing. The
  // record is id 30, code 0, value 0; the first press hit no row, so the value is not the row.
  EXPECT_EQ(11u, group.changes.size());
  EXPECT_EQ("30 0 0", group.changes[0]);
}

// Rows of no height cannot be hit: a press selects nothing instead of
// dividing by zero.
TEST_F(qoItemTableTest, RowsWithoutHeightAreNeverSelected) {
  table.rowHeight = 0;
  table.selectedRow = 2;
  // y 30 is below the header of 18, so only the row height keeps this press from finding a row.
  EXPECT_TRUE(table.onClick(50, 30, 1, 0));
  EXPECT_EQ(-1, table.selectedRow);
  EXPECT_TRUE(frame.captured);
}

TEST_F(qoItemTableTest, RefusedPressesSelectNothing) {
  table.selectedRow = 1;
  table.disabled = true;
  EXPECT_FALSE(table.onClick(50, 20, 1, 0));
  table.disabled = false;
  // A capture that is already held refuses a new press, and the old selection stays.
  frame.captured = true;
  EXPECT_FALSE(table.onClick(50, 20, 1, 0));
  EXPECT_EQ(1, table.selectedRow);
  frame.captured = false;
  // Without the capture there was no press to finish, so the release is refused and the group
  // hears nothing.
  EXPECT_FALSE(table.onRelease(50, 20, 1, 0));
  EXPECT_TRUE(group.changes.empty());
}

TEST(qoItemTable, CellTextIsPlacedByTheColumnAlignment) {
  CallLog d(300, 100);
  qoSize extent = d.measure("Abc");
  qoItemTable table;
  table.textColour = 0x102030;
  qoItemRow row;
  row.data = "Abc";
  row.cellX = 10;
  row.cellY = 40;
  row.cellWidth = 100;
  row.cellHeight = 20;
  // The anchor follows the alignment in a cell from 10 to 110: 1 is left, 10 + 4 = 14; 2 is right,
  // 110 - 4 = 106; 4 is the centre, 10 + 50 = 60.
  struct Case {
    int alignment, x;
  } cases[] = {{1, 14}, {2, 106}, {4, 60}};
  // The caller selects the font. drawCell draws in the one it finds, and the expected log holds no
  // font call.
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  for (const Case& c : cases) {
    qoItemColumn column;
    column.alignment = c.alignment;
    d.log.clear();
    EXPECT_TRUE(table.drawCell(d, 0, 0, &column, &row));
    std::vector<std::string> expected = {format("textAnchored %d %d Abc 0x102030 %d 5", c.x,
                                                40 + (20 - extent.height) / 2, c.alignment)};
    EXPECT_EQ(expected, d.log) << c.alignment;
  }
  d.log.clear();
  // A row without text is no failure: the cell answers true and draws nothing.
  row.data = nullptr;
  qoItemColumn column;
  EXPECT_TRUE(table.drawCell(d, 0, 0, &column, &row));
  EXPECT_TRUE(d.log.empty());
}

// A table of 200 x 100 at (10, 10) with a 1-pixel border: inside it
// (11, 11, 198 x 98), columns of 60 and 80, rows "r0", "r1" and one
// without text, row 1 selected.
TEST(qoItemTable, DrawsBodyThroughTheSurfaceThenTheHeader) {
  SkinScope skin;
  CallLog d(300, 200);
  // measure calls the qoBitmap versions of the font calls, so the measuring leaves no entries in
  // the log compared below.
  qoSize a = d.measure("A");
  qoSize b = d.measure("B");
  qoSize r = d.measure("r0");
  qoItemTable table;
  table.requestedPos.set(10, 10);
  table.requestedSize.set(200, 100);
  table.applyRect();
  table.addColumn(1, "A", 60, 1);
  table.addColumn(2, "B", 80, 2);
  table.addRow("r0");
  table.addRow("r1");
  table.addRow(nullptr);
  table.selectedRow = 1;
  EXPECT_TRUE(table.draw(d, 0, 0));

  int cellText = (20 - r.height) / 2;
  // The body starts at y 11 + 18 = 29 and is 98 - 18 = 80 high. Source positions are relative to
  // the inside, so x 71 on the target is 60 on the surface. The last blit fills what the columns
  // leave: x 11 + 60 + 80 = 151, width 198 - 140 = 58. Text goes on after its column's blit, which
  // would otherwise cover it: left at 11 + 4 = 15, right at 71 + 80 - 4 = 147. The row without
  // text adds no entry.
  std::vector<std::string> expected = {
      "frame3dColours 10 10 200 100 1 0xFFFFFF 0xA0A0A0",
      "setFontFace MS UI Gothic 10 0 0 1",
      "blit 11 29 0 18 60 80 0 100 0x000000",
      format("textAnchored 15 %d r0 0x000000 1 5", 29 + cellText),
      format("textAnchored 15 %d r1 0x000000 1 5", 49 + cellText),
      "blit 71 29 60 18 80 80 0 100 0x000000",
      format("textAnchored 147 %d r0 0x000000 2 5", 29 + cellText),
      format("textAnchored 147 %d r1 0x000000 2 5", 49 + cellText),
      "blit 151 29 140 18 58 80 0 100 0x000000",
      "fillBox 11 11 198 18 0xF0F0F0 0",
      format("textOut %d %d A 0x000000", 11 + (60 - a.width) / 2, 11 + (18 - a.height) / 2),
      "frame3dColours 11 11 60 18 0 0xFFFFFF 0xA0A0A0",
      format("textOut %d %d B 0x000000", 71 + (80 - b.width) / 2, 11 + (18 - b.height) / 2),
      "frame3dColours 71 11 80 18 0 0xFFFFFF 0xA0A0A0",
      "releaseFont"};
  EXPECT_EQ(expected, d.log);
  for (qoDraw* source : d.sources) EXPECT_EQ(&table.surface, source);
  // The surface has the size of the inside: 200 and 100 less one border pixel on each side.
  EXPECT_EQ(198, table.surface.width());
  EXPECT_EQ(98, table.surface.height());
  // Row 1's cells were the last placed: the second column.
  EXPECT_EQ(71, table.rows.get(1)->cellX);
  EXPECT_EQ(49, table.rows.get(1)->cellY);
  EXPECT_EQ(80, table.rows.get(1)->cellWidth);

  // Right of the columns (no text there): the band of row 1 in the
  // selection colour, outlined darker, and the background around it.
  EXPECT_EQ((Rgb{0xAA, 0xC8, 0xFF}), pixelAt(d, 190, 59));
  // Row 1 covers y 49 to 68, so 49 and 68 are its outline. Each channel is 50 below the band: 0xAA
  // to 0x78, 0xC8 to 0x96, 0xFF to 0xCD. A COLORREF keeps red in its low byte, hence 0xFFC8AA
  // reads as AA C8 FF here.
  EXPECT_EQ((Rgb{0x78, 0x96, 0xCD}), pixelAt(d, 190, 49));
  EXPECT_EQ((Rgb{0x78, 0x96, 0xCD}), pixelAt(d, 190, 68));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(d, 190, 45));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(d, 190, 75));
}

TEST(qoItemTable, SurfaceFollowsTheSize) {
  SkinScope skin;
  CallLog d(300, 200);
  qoItemTable table;
  table.requestedSize.set(100, 60);
  table.applyRect();
  table.draw(d, 0, 0);
  EXPECT_EQ(98, table.surface.width());
  // A second size on the same table shows that the surface is remade when the size changes, not
  // just on the first draw.
  table.requestedSize.set(150, 80);
  table.applyRect();
  // In the surface's own coordinates row 0 covers y 18 to 37, so the point (50, 28) read at the
  // end lies inside its band.
  table.selectedRow = 0;
  table.draw(d, 0, 0);
  EXPECT_EQ(148, table.surface.width());
  EXPECT_EQ(78, table.surface.height());
  // Cleared on every draw: the band of a row no longer selected is gone.
  table.selectedRow = -1;
  table.draw(d, 0, 0);
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(table.surface, 50, 28));
}

}  // namespace
