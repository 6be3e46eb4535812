// The drum list grid's staff cell (checked on pixels), the pad view's
// pads, velocities and held note, and the grid's row move and pad flag.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoTextScan.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDrumPad.h"
#include "qocGuiwDrumGrid.h"
#include "qocGuiwDrumPads.h"
#include "qocGuiwDrumStaffCell.h"

namespace drumgrid {

// A drum that notes what it was asked to play.
class LoggedDrum : public qocDrumDef {
public:
  // The pad argument goes into flagB, the flag that decides whether load gives the drum a pad. It
  // defaults to 1, so a drum has to be added with 0 to stay off the pads.
  explicit LoggedDrum(const char* drumName, unsigned char pad = 1) {
    name = drumName;
    flagB = pad;
  }
  bool playOn(int velocity, int) override {
    ons.push_back(velocity);
    return true;
  }
  bool playOff(int velocity) override {
    offs.push_back(velocity);
    return true;
  }
  std::vector<int> ons, offs;
};

// deleteAll makes the list start at zero drums whatever the constructor put in it, so the indexes
// used below count only drums added here. The caller owns the list and deletes it.
qocDrumList* emptyList() {
  qocDrumList* list = new qocDrumList();
  list->deleteAll();
  return list;
}

// The event goes straight to onMouseDown, so no window is needed. x and y are in the coordinates
// that setBounds uses.
qoCtrlEvent pressAt(int x, int y) {
  qoCtrlEvent event;
  event.kind = qoCtrlEvent::kPress;
  event.x = x;
  event.y = y;
  event.button = 1;
  return event;
}

std::string str(const qoStr& s) { return s.text() ? s.text() : ""; }

const COLORREF kLine = 0xC8C8C8;  // 0xFAFAFA less 50 each
const COLORREF kFace = 0xFAFAFA;

// A 100 x 30 cell at (0, 0) on a grey surface.
struct CellFixture {
  // The surface gets a colour the cell never uses before the cell is drawn, so a pixel that still
  // reads RGB(1, 2, 3) was left untouched by drawAt.
  explicit CellFixture(int staffKind, int position, bool selected = false) : surface(100, 30) {
    drum.row = position;
    surface.clear(RGB(1, 2, 3));
    cell.setCell(staffKind, &drum, selected);
    cell.drawAt(&surface, 0, 0, 100, 30);
  }
  COLORREF at(int x, int y) { return surface.getPixel(x, y); }
  // Declared before the cell, which is handed its address, so the drum is destroyed after the
  // cell.
  qocDrumDef drum;
  qocGuiwDrumStaffCell cell;
  qoBitmap surface;
};

TEST(qocGuiwDrumStaffCell, FiveLinesAroundTheMiddleOfTheCell) {
  CellFixture f(2, 0);
  // Middle line at 3 + 24 / 2 = 15, lines 4 apart, from x 40 to 72.
  for (int y : {7, 11, 15, 19, 23}) EXPECT_EQ(f.at(45, y), kLine) << y;
  EXPECT_EQ(f.at(45, 13), kFace);
  EXPECT_EQ(f.at(38, 15), kFace);   // the lines start at x 40
  // The cross is centred on the staff lines: (40 + 72) / 2 = 56.
  EXPECT_EQ(f.at(56, 15), 0u);      // the cross on the middle line
  EXPECT_EQ(f.at(2, 15), RGB(1, 2, 3));  // outside the filled box
  EXPECT_EQ(f.at(4, 2), kLine);     // outer outline
  EXPECT_EQ(f.at(5, 3), kLine);     // second outline, one pixel in
  EXPECT_EQ(f.at(6, 4), kFace);
}

// Far above the staff the staff moves 16 pixels lower and three ledgers
// carry the note; none is drawn past the note.
TEST(qocGuiwDrumStaffCell, PositionMinusElevenMovesTheStaffDownWithThreeLedgers) {
  // One position step is 2 pixels, so the middle line at 15 + 16 = 31 puts the note at 31 - 22 =
  // 9, inside the cell. Unmoved, it would be at 15 - 22 = -7, above the cell.
  CellFixture f(2, -11);
  // Middle line 31: only the lines at 23 and 27 lie in the cell.
  EXPECT_EQ(f.at(45, 23), kLine);
  EXPECT_EQ(f.at(45, 27), kLine);
  EXPECT_EQ(f.at(45, 7), kFace);  // where the unmoved staff's top line was
  // Ledgers at -6, -8, -10: y 19, 15, 11; x 50..62 only.
  for (int y : {19, 15, 11}) {
    EXPECT_EQ(f.at(51, y), kLine) << y;
    EXPECT_EQ(f.at(45, y), kFace) << y;
  }
  EXPECT_EQ(f.at(51, 7), kFace);  // no ledger at -12
  EXPECT_EQ(f.at(51, 17), kFace);
  EXPECT_EQ(f.at(56, 9), 0u);     // the note at 31 - 22
  int ledgers[8];
  // The count has to be asserted before the entries are read, because the array is not initialised
  // and only the first three are known to be filled.
  ASSERT_EQ(qocGuiwDrumStaffCell::ledgerPositions(2, -11, 0, 30, ledgers, 8), 3);
  EXPECT_EQ((std::vector<int>(ledgers, ledgers + 3)), (std::vector<int>{-6, -8, -10}));
}

TEST(qocGuiwDrumStaffCell, MiddleLineShiftsKeepNotesInside) {
  struct Case {
    int position, shift;
  };
  // The shift grows by 8 at distances 4 and 8 from the middle and runs against the note's side.
  // With 2 pixels a step, every position here lands between y 9 and y 21: -7 gives 23 - 14 = 9, 4
  // gives 7 + 8 = 15, and 11 gives -1 + 22 = 21, although its middle line is itself above the
  // cell.
  const Case cases[] = {{-3, 0}, {-4, 8}, {-7, 8}, {-8, 16}, {-11, 16},
                        {3, 0},  {4, -8}, {7, -8}, {8, -16}, {11, -16}};
  for (const Case& c : cases)
    EXPECT_EQ(qocGuiwDrumStaffCell::middleLine(0, 30, c.position), 15 + c.shift) << c.position;
  int ledgers[8];
  // Below the staff the ledgers go downward: 6, 8, 10 for 11.
  ASSERT_EQ(qocGuiwDrumStaffCell::ledgerPositions(2, 11, 0, 30, ledgers, 8), 3);
  EXPECT_EQ(ledgers[2], 10);
  // The outer lines of the five-line staff are at -4 and 4, and the first ledger is at 6, so a
  // note at 5 or -5 touches the staff and needs none.
  EXPECT_EQ(qocGuiwDrumStaffCell::ledgerPositions(2, 5, 0, 30, ledgers, 8), 0);
  EXPECT_EQ(qocGuiwDrumStaffCell::ledgerPositions(2, -5, 0, 30, ledgers, 8), 0);
}

TEST(qocGuiwDrumStaffCell, OneLineStaffTakesALedgerAtTwoForPositionThree) {
  // Staff kind 3 has only the middle line, so ledgers start at 2 instead of 6. Position 3 is still
  // too near to shift the staff, which keeps the line at 15 and the ledger at 15 + 4 = 19.
  CellFixture f(3, 3);
  EXPECT_EQ(f.at(45, 15), kLine);  // the one line
  EXPECT_EQ(f.at(45, 11), kFace);
  EXPECT_EQ(f.at(45, 19), kFace);
  EXPECT_EQ(f.at(51, 19), kLine);  // ledger at 2
  EXPECT_EQ(f.at(51, 23), kFace);  // none at 4
  EXPECT_EQ(f.at(56, 21), 0u);     // the note at 15 + 6
}

TEST(qocGuiwDrumStaffCell, SelectedRowAndClearedCell) {
  CellFixture f(2, 0, true);
  const COLORREF selectedLine = colorAddClamped(0xFAF0DC, -50);
  EXPECT_EQ(f.at(8, 5), 0xFAF0DCu);
  EXPECT_EQ(f.at(4, 2), selectedLine);
  EXPECT_EQ(f.at(45, 7), selectedLine);
  // A cleared cell draws nothing.
  f.cell.clearCell();
  // The first draw left a whole cell on the surface. Without this repaint its pixels could not be
  // told from something the cleared cell had drawn.
  f.surface.clear(RGB(1, 2, 3));
  f.cell.drawAt(&f.surface, 0, 0, 100, 30);
  EXPECT_EQ(f.at(50, 15), RGB(1, 2, 3));
  EXPECT_EQ(f.cell.staffKind, 0);
}

// The pads of a list of drums, 10 x 1 at (0, 0).
class PadsTest : public ::testing::Test {
protected:
  // setup comes before setBounds because width and height depend on the pad counts it receives.
  // Nothing is loaded here: each test adds its drums first, then calls load, which builds the pads
  // from the list.
  void SetUp() override {
    list = emptyList();
    pads.setup(nullptr, 10, 1);
    pads.setBounds(0, 0, pads.width(), pads.height());
  }
  void TearDown() override {
    // A held pad still points to its drum for the note-off, so the note has to end before the list
    // is deleted.
    pads.releaseHeld();
    delete list;
  }
  LoggedDrum* add(const char* name, unsigned char pad = 1) {
    LoggedDrum* drum = new LoggedDrum(name, pad);
    list->append(drum);
    return drum;
  }
  // dy counts from the top of the button, not of the pad, and x stays 20 pixels in. The pads must
  // be loaded first. The result is 1 when the press starts a note and 0 when it is ignored.
  int press(int pad, int dy) {
    const qoRect button = qocGuiwDrumPads::buttonOf(pads.pads.at(pad));
    qoCtrlEvent event = pressAt(button.x + 20, button.y + dy);
    return pads.onMouseDown(&event);
  }
  // The release carries no position: the held note ends wherever the button comes up.
  int release() {
    qoCtrlEvent event;
    event.kind = qoCtrlEvent::kRelease;
    return pads.onMouseUp(&event);
  }
  qocDrumList* list = nullptr;
  qocGuiwDrumPads pads;
};

TEST_F(PadsTest, SizeAndLayout) {
  // Pads are 80 x 72 with 4 pixels between them and none after the last: 10 * 80 + 9 * 4 = 836.
  // For 3 x 2 that gives 3 * 80 + 2 * 4 = 248 by 2 * 72 + 4 = 148.
  EXPECT_EQ(pads.width(), 836);
  EXPECT_EQ(pads.height(), 72);
  qocGuiwDrumPads grid;
  grid.setup(nullptr, 3, 2);
  EXPECT_EQ(grid.width(), 248);
  EXPECT_EQ(grid.height(), 148);
  grid.setBounds(10, 20, grid.width(), grid.height());
  ASSERT_TRUE(grid.load(list));
  // The list is empty here, yet load creates a pad for every place in the layout, 3 * 2 = 6.
  ASSERT_EQ(grid.pads.count(), 6);
  // Three a row, 84 apart; the fourth starts the second row 76 lower.
  EXPECT_EQ(grid.pads.at(2)->rect.x, 178);
  EXPECT_EQ(grid.pads.at(3)->rect.x, 10);
  EXPECT_EQ(grid.pads.at(3)->rect.y, 96);
  EXPECT_EQ(grid.pads.at(3)->rect.width, 80);
  EXPECT_EQ(grid.pads.at(3)->rect.height, 72);
  // The button sits 20 pixels in and 8 down from its pad's corner: 10 + 20 = 30 and 96 + 8 = 104.
  const qoRect button = qocGuiwDrumPads::buttonOf(grid.pads.at(3));
  EXPECT_EQ(button.x, 30);
  EXPECT_EQ(button.y, 104);
}

TEST_F(PadsTest, OnlyTheFirstTenFlaggedDrumsGetPadsInListOrder) {
  // The unflagged drum comes first so that a pad assignment by plain list index would show up: pad
  // 0 must be D0. D10 and D11 find no pad left.
  add("not a pad", 0);
  for (int i = 0; i < 12; ++i) add(strFormat("D%d", i).text());
  ASSERT_TRUE(pads.load(list));
  ASSERT_EQ(pads.pads.count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(str(pads.pads.at(i)->name()), str(strFormat("D%d", i)));
}

TEST_F(PadsTest, WithoutFlaggedDrumsTenOffPadsIgnorePresses) {
  LoggedDrum* quiet = add("quiet", 0);
  ASSERT_TRUE(pads.load(list));
  ASSERT_EQ(pads.pads.count(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pads.pads.at(i)->drum, nullptr);
    EXPECT_EQ(str(pads.padText(pads.pads.at(i))), "OFF");
  }
  EXPECT_EQ(press(0, 20), 0);
  EXPECT_EQ(pads.held, nullptr);
  EXPECT_TRUE(quiet->ons.empty());
}

TEST_F(PadsTest, VelocityFollowsTheHeightOfThePress) {
  LoggedDrum* drum = add("Snare");
  ASSERT_TRUE(pads.load(list));
  struct Case {
    int dy, velocity;
  };
  // These values fit dy * 127 / 40 rounded down and kept within 1 to 127: 20 gives 63.5, so 63,
  // and 0 is raised to 1 because a note-on of velocity 0 would count as a note-off in MIDI. The
  // button takes dy 0 to 40 inclusive.
  const Case cases[] = {{0, 1}, {1, 3}, {20, 63}, {39, 123}, {40, 127}};
  for (const Case& c : cases) {
    drum->ons.clear();
    ASSERT_EQ(press(0, c.dy), 1) << c.dy;
    EXPECT_EQ(drum->ons, std::vector<int>{c.velocity}) << c.dy;
    // Each case has to let go again, since a press while a pad is held plays nothing.
    EXPECT_EQ(release(), 1);
  }
  // Outside the button square nothing plays.
  drum->ons.clear();
  EXPECT_EQ(press(0, 41), 0);
  EXPECT_EQ(press(0, -1), 0);
  EXPECT_TRUE(drum->ons.empty());
  // Called directly, the conversion clamps heights beyond the button, which onMouseDown would have
  // turned away.
  EXPECT_EQ(qocGuiwDrumPads::velocityAt(-50, 0), 1);
  EXPECT_EQ(qocGuiwDrumPads::velocityAt(500, 0), 127);
}

TEST_F(PadsTest, SecondPressWhileHeldDoesNothingAndReleaseEndsTheNote) {
  LoggedDrum* kick = add("Kick");
  LoggedDrum* snare = add("Snare");
  ASSERT_TRUE(pads.load(list));
  ASSERT_EQ(press(0, 40), 1);
  EXPECT_EQ(pads.held, pads.pads.at(0));
  EXPECT_EQ(pads.pads.at(0)->state, 1);
  // One press goes to another pad and one to the held pad itself. Neither may add a note-on, so
  // the kick keeps its single 127 from dy 40.
  press(1, 20);
  press(0, 10);
  EXPECT_EQ(kick->ons, std::vector<int>{127});
  EXPECT_TRUE(snare->ons.empty());
  EXPECT_EQ(release(), 1);
  EXPECT_EQ(kick->offs, std::vector<int>{0});
  EXPECT_EQ(pads.held, nullptr);
  EXPECT_EQ(pads.pads.at(0)->state, 0);
  EXPECT_EQ(release(), 0);  // nothing held any more
  EXPECT_EQ(kick->offs.size(), 1u);
}

TEST_F(PadsTest, ReloadAndForgettingADrumStopTheHeldNote) {
  LoggedDrum* kick = add("Kick");
  LoggedDrum* snare = add("Snare");
  ASSERT_TRUE(pads.load(list));
  ASSERT_EQ(press(0, 20), 1);
  // Loading replaces the pads, so the held note is ended first, even though the list is the same.
  ASSERT_TRUE(pads.load(list));
  EXPECT_EQ(kick->offs.size(), 1u);
  EXPECT_EQ(pads.held, nullptr);
  // Forgetting another drum leaves the held one alone.
  ASSERT_EQ(press(0, 20), 1);
  pads.forgetDrum(snare);
  EXPECT_EQ(pads.held, pads.pads.at(0));
  EXPECT_EQ(pads.pads.at(1)->drum, nullptr);
  pads.forgetDrum(kick);
  // The first note-off came from the reload, the second from forgetting the held drum.
  EXPECT_EQ(kick->offs.size(), 2u);
  EXPECT_EQ(pads.held, nullptr);
  EXPECT_EQ(pads.pads.at(0)->drum, nullptr);
}

TEST_F(PadsTest, LongNamesAreShortenedWithDots) {
  add("Kick");
  add("Very Long Orchestral Bass Drum Name");
  ASSERT_TRUE(pads.load(list));
  EXPECT_EQ(str(pads.padText(pads.pads.at(0))), "Kick");
  const std::string shortened = str(pads.padText(pads.pads.at(1)));
  ASSERT_GT(shortened.size(), 3u);
  EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
  EXPECT_EQ(shortened.compare(0, 4, "Very"), 0);
  // The text before the dots has to fit the 80-pixel pad width; the dots are left out of this
  // measurement.
  EXPECT_LE(pads.metrics.textWidth(shortened.substr(0, shortened.size() - 3).c_str()), 80);
}

TEST_F(PadsTest, DrawingShowsHitLevelAndOffPads) {
  LoggedDrum* drum = add("Kick");
  ASSERT_TRUE(pads.load(list));
  qoBitmap surface(pads.width(), pads.height());
  drum->meter.level = 1.0;  // a full, fresh hit: the plain highlight colour
  ASSERT_TRUE(pads.draw(&surface, 0, 0));
  // (40, 28) is the centre of the first button: 20 + 20 across and 8 + 20 down. The next pad's is
  // 84 further right.
  EXPECT_EQ(surface.getPixel(40, 28), (COLORREF)0xFA7832);
  // A pad without a hit shows no colour in its button.
  EXPECT_NE(surface.getPixel(84 + 40, 28), (COLORREF)0xFA7832);
}

class GridFixture : public ::testing::Test {
protected:
  void SetUp() override {
    list = emptyList();
    // One-letter names let names() return the list order as a single string such as "BCAD". Flag 0
    // gives the pad column a known start.
    for (const char* name : {"A", "B", "C", "D"}) list->append(new LoggedDrum(name, 0));
    grid.attach(nullptr, 2, list);
  }
  void TearDown() override { delete list; }
  std::string names() {
    std::string out;
    for (int i = 0; i < list->count(); ++i) out += str(list->at(i)->name);
    return out;
  }
  qocDrumList* list = nullptr;
  qocGuiwDrumGrid grid;
};

TEST_F(GridFixture, RowsTextsAndSelection) {
  EXPECT_EQ(grid.rowCount(), 4);
  qoStr text;
  grid.cellText(text, 2, grid.columnById(1));
  EXPECT_EQ(str(text), "3");
  grid.cellText(text, 2, grid.columnById(2));
  EXPECT_EQ(str(text), "C");
  grid.cellText(text, 2, grid.columnById(4));
  EXPECT_EQ(str(text), "0");
  // The flag is changed on the drum alone; the grid reads it when asked for the text, so no
  // refresh is needed.
  list->at(2)->flagB = 1;
  grid.cellText(text, 2, grid.columnById(4));
  EXPECT_EQ(str(text), "1");
  EXPECT_EQ(grid.selectedDrum(), nullptr);
  EXPECT_TRUE(grid.selectDrum(list->at(3)));
  EXPECT_EQ(grid.selectedDrum(), list->at(3));
  // Selecting a drum that is not in the list fails and also drops the earlier selection, rather
  // than keeping row 3.
  qocDrumDef stranger;
  EXPECT_FALSE(grid.selectDrum(&stranger));
  EXPECT_EQ(grid.selectedDrum(), nullptr);
  EXPECT_EQ(grid.drumAt(9), nullptr);
  qocGuiwDrumGrid empty;
  EXPECT_EQ(empty.rowCount(), 0);
  EXPECT_EQ(empty.selectedDrum(), nullptr);
}

TEST_F(GridFixture, DroppedDrumLandsAboveTheDropRowAndStaysSelected) {
  struct Case {
    int from, to;
    const char* order;
  };
  // The target row is counted before the drum is taken out, so a move down ends one index lower: A
  // from 0 to 3 lands above D at index 2. A target equal to the count, 4, means after the last
  // row.
  const Case cases[] = {{0, 3, "BCAD"}, {0, 4, "BCDA"}, {3, 0, "DABC"}, {2, 1, "ACBD"}};
  for (const Case& c : cases) {
    SetUp();
    grid.select(c.from);
    qocDrumDef* moved = list->at(c.from);
    // moveRow takes the target row first and the source row second.
    ASSERT_TRUE(grid.moveRow(c.to, c.from));
    EXPECT_EQ(names(), c.order) << c.from << "->" << c.to;
    EXPECT_EQ(grid.selectedDrum(), moved);
    TearDown();
  }
  // The last TearDown deleted the list but left the pointer set, and the framework calls TearDown
  // once more after the body. This gives it a fresh list to delete.
  SetUp();
}

}  // namespace drumgrid
