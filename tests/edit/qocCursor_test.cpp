#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qoRect.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocCursor.h"
#include "qocCursorHost.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocEditOnScoreTestEnv.h"
#include "qocHeldNoteSet.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocUndo.h"

namespace {

// What the status line reads of the cursor, looked up in a default score.
class qocCursorTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_GE(score->parts.count(), 2);
  }
  // The index of the bar the score numbers n; -1.
  int barNumbered(int n) {
    for (int i = 0; i < score->bars.count(); ++i) {
      if (score->bars.get(i)->displayNumber == n) return i;
    }
    return -1;
  }
  qocCursor cursor;
};

TEST_F(qocCursorTest, ThePartUnderTheCursorGivesItsNumberAndName) {
  score->getPart(1)->name = "Piano";
  cursor.partIndex = 1;
  EXPECT_TRUE(cursor.hasPart());
  EXPECT_EQ(cursor.partNumber(), 1);
  EXPECT_EQ(cursor.partName(), "Piano");

  cursor.partIndex = score->parts.count();
  EXPECT_FALSE(cursor.hasPart());
  EXPECT_EQ(cursor.partNumber(), -1);
  EXPECT_EQ(cursor.partName(), "");
  EXPECT_EQ(cursor.rowNoteNumber(), -1);
}

TEST_F(qocCursorTest, TheBarGivesItsDisplayNumber) {
  int second = barNumbered(2);
  ASSERT_GE(second, 0);
  cursor.barIndex = second;
  EXPECT_EQ(cursor.barNumber(), 2);
  cursor.barIndex = score->bars.count();
  EXPECT_EQ(cursor.barNumber(), 0);
  cursor.barIndex = -1;
  EXPECT_EQ(cursor.barNumber(), 0);
}

// A new score's first part has a treble clef in C major: the middle line is
// B4 (71), the top line F5 (77), the space below the bottom line D4 (62).
TEST_F(qocCursorTest, TheRowGivesItsNoteInTheClefAndKey) {
  cursor.partIndex = 1;
  cursor.barIndex = barNumbered(1);
  ASSERT_GE(cursor.barIndex, 0);
  struct Case {
    int row, note;
  } cases[] = {{0, 71}, {-4, 77}, {5, 62}};
  for (const Case& c : cases) {
    cursor.row = c.row;
    EXPECT_EQ(cursor.rowNoteNumber(), c.note) << c.row;
  }
}

TEST_F(qocCursorTest, OnlyANoteCarriesAPitch) {
  EXPECT_FALSE(cursor.onPitchedItem());
  cursor.item = qocItemFactory::instance()->createByCode(67);
  ASSERT_NE(cursor.item, nullptr);
  EXPECT_TRUE(cursor.onPitchedItem());
  delete cursor.item;
  cursor.item = qocItemFactory::instance()->createByCode(57);
  ASSERT_NE(cursor.item, nullptr);
  EXPECT_FALSE(cursor.onPitchedItem());
}

TEST_F(qocCursorTest, ANewCursorStandsNowhere) {
  EXPECT_EQ(cursor.partPosition, -1);
  EXPECT_EQ(cursor.partIndex, -1);
  EXPECT_EQ(cursor.barIndex, -1);
  EXPECT_EQ(cursor.lineIndex, -1);
  EXPECT_EQ(cursor.pointerState, 1);
  EXPECT_EQ(cursor.item, nullptr);
  EXPECT_FALSE(cursor.onHeader);
  EXPECT_FALSE(cursor.freeMode);
  EXPECT_FALSE(cursor.editable);
  EXPECT_FALSE(cursor.inFooter);
  EXPECT_EQ(cursor.pageIndex, 0);
  EXPECT_EQ(cursor.noteInfo, "");
}

// Tables that need no score position.
TEST_F(qocCursorTest, StepWidthsFollowTheLengthCode) {
  const int table[][2] = {{1, 40}, {2, 20}, {4, 10}, {8, 5}, {16, 3}, {32, 3},
                          {64, 3}, {0, 4},  {3, 4},  {128, 4}, {-4, 4}};
  for (const auto& c : table) EXPECT_EQ(cursor.stepWidth(c[0]), c[1]) << c[0];
}

// A rest or note whose length division says 0 (a value no setter takes, but
// a derived class may answer) divides nothing.
class ZeroDivisionNote : public qocItem {
public:
  ZeroDivisionNote() { typeCode = 67; }
  int param(int number) const override { return number == 1 ? 4 : 0; }
};

TEST_F(qocCursorTest, ItemStepWidthDividesTheStepByTheLengthDivision) {
  EXPECT_EQ(cursor.itemStepWidth(), 4);  // no input item
  struct Case {
    const char* text;
    int step;
  } cases[] = {{"note\tlen=16", 3}, {"note\tlen=4\tdiv=3", 3}, {"note\tlen=2", 20},
               {"rest\tlen=1", 40}, {"note\tlen=8\tdiv=2", 3}, {"note\tlen=4", 10},
               {"clef", 10}};
  for (const Case& c : cases) {
    qocItem* item = qocItemFactory::instance()->createFromText(c.text);
    ASSERT_NE(item, nullptr) << c.text;
    cursor.setItem(item);
    EXPECT_EQ(cursor.itemStepWidth(), c.step) << c.text;
  }
  cursor.setItem(new ZeroDivisionNote());
  EXPECT_EQ(cursor.itemStepWidth(), 10);
}

TEST_F(qocCursorTest, IntervalNamesByDistance) {
  const char* names[] = {"unis",    "chrom",   "dia",      "min", "maj",      "4th",
                         "alt",     "5th",     "aug",      "6th", "7th",      "M7th",
                         "unis",    "ten(-9)", "ten(9)",   "ten(+9)", "",     "ten(11)",
                         "ten(+11)", "",       "ten(-13)", "ten(13)", "",     ""};
  for (int d = 0; d < 24; ++d) {
    EXPECT_EQ(cursor.intervalName(60, 60 + d), names[d]) << d;
    EXPECT_EQ(cursor.intervalName(60 + d, 60), names[d]) << d;
  }
  EXPECT_EQ(cursor.intervalName(60, 84), "unis");
  EXPECT_EQ(cursor.intervalName(60, 85), "");
  EXPECT_EQ(cursor.intervalName(60, 76), "");
  EXPECT_EQ(cursor.intervalName(72, 58), "ten(9)");
}

TEST_F(qocCursorTest, HeldNotesTextNamesOneNoteOrTheIntervalOfTwo) {
  qoaSettings::instance()->noteNameInput = true;
  EXPECT_EQ(cursor.heldNotesText(), "");
  cursor.heldNotes.press(61, 100);
  EXPECT_EQ(cursor.heldNotesText(), "061:C4#");
  cursor.heldNotes.press(67, 100);
  EXPECT_EQ(cursor.heldNotesText(), "alt");
  cursor.heldNotes.press(72, 100);
  EXPECT_EQ(cursor.heldNotesText(), " ");
  // The first and the last held note count: 61 and 72.
  cursor.heldNotes.release(67);
  EXPECT_EQ(cursor.heldNotesText(), "M7th");
  qoaSettings::instance()->noteNameInput = false;
  EXPECT_EQ(cursor.heldNotesText(), "");
}


// A font whose grid has no width: positions would be divisions by zero.
class FlatFont : public qocDrawFontBmp {
public:
  int unitWidth() override { return 0; }
};

// The held-note listener above the cursor: counts its calls and the thread
// they came on.
class RecordingHost : public qocCursorHost {
public:
  bool lyricPanelShown() override { return shown; }
  bool releaseLyric() override {
    ++releases;
    return true;
  }
  bool openLyric(qocPart*, qocPartBar*, qocScorePositionBase* entry) override {
    opened = entry;
    return true;
  }
  bool heldNotesChanged(qocCursor*) override {
    ++changes;
    thread = GetCurrentThreadId();
    return true;
  }
  bool shown = false;
  int releases = 0;
  int changes = 0;
  qocScorePositionBase* opened = nullptr;
  DWORD thread = 0;
};

// The cursor of the program's edit manager over a default score laid out
// with the screen's music font. Pointer points are document points of a
// page drawn at (0, 0).
class qocCursorOnScore : public qocEditOnScoreTestEnv {
protected:
  void SetUp() override {
    qocEditOnScoreTestEnv::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(score->getBar(0)->kind, 1);
    ASSERT_EQ(score->getBar(5)->kind, 2);
    previousHost = qocCursorHost::install(&host);
    manager.mode = 1;
    qoaSettings::instance()->noteNameInput = true;
    ASSERT_TRUE(score->layout(&font));
  }
  void TearDown() override {
    cursor().setItem(nullptr);
    cursor().reset();
    qocCursorHost::install(previousHost);
    qocEditOnScoreTestEnv::TearDown();
  }

  // A point inside position t of bar b, and inside row r of part p.
  int xAt(int b, int t) { return score->getBar(b)->layoutXStart + t * 4 + 1; }
  int yAt(int p, int r) { return score->getPart(p)->staffTopA + r * 4 + 1; }
  bool track(int x, int y, bool admitKind2 = false) {
    return cursor().trackPointer(0, 0, 0, 0, x, y, &font, admitKind2);
  }
  void useItem(const char* text) {
    qocItem* item = qocItemFactory::instance()->createFromText(text);
    ASSERT_NE(item, nullptr) << text;
    cursor().setItem(item);
  }
  // Pumps the interface thread's messages, where held notes are handed over.
  static void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  RecordingHost host;
  qocCursorHost* previousHost = nullptr;
};

TEST_F(qocCursorOnScore, AboveOrBelowTheScoreNothingIsFound) {
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  ASSERT_EQ(cursor().barIndex, 2);
  int above = score->partsTop - score->topMargin - 1;
  for (int y : {above, score->partsBottom, score->partsBottom + 40}) {
    EXPECT_TRUE(track(xAt(2, 10), y));
    EXPECT_EQ(cursor().partPosition, -1) << y;
    EXPECT_EQ(cursor().partIndex, -1) << y;
    EXPECT_EQ(cursor().barIndex, -1) << y;
    EXPECT_EQ(cursor().lineIndex, -1) << y;
    EXPECT_EQ(cursor().part, nullptr) << y;
    EXPECT_EQ(cursor().bar, nullptr) << y;
    EXPECT_EQ(cursor().partBar, nullptr) << y;
    EXPECT_FALSE(cursor().inBar) << y;
    EXPECT_EQ(cursor().pointerState, 1) << y;
  }
}

TEST_F(qocCursorOnScore, AnOrdinaryBarGivesPartBarPositionAndRow) {
  struct Case {
    int part, bar, x, y;
    int position, shown, tick, row;
  } cases[] = {
      {1, 2, xAt(2, 10), yAt(1, 3), 0, 2, 10, 3},
      {1, 2, xAt(2, 10), yAt(1, -3), 0, 2, 10, -3},
      // The pixel just above the middle line belongs to the row above.
      {1, 1, xAt(1, 0), score->getPart(1)->staffTopA - 1, 0, 1, 0, -1},
      {2, 4, xAt(4, 49), yAt(2, 0), 1, 4, 49, 0},
      {4, 3, xAt(3, 25), yAt(4, 5), 3, 3, 25, 5},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(track(c.x, c.y));
    EXPECT_EQ(cursor().partIndex, c.part) << c.x << "," << c.y;
    EXPECT_EQ(cursor().part, score->getPart(c.part));
    EXPECT_EQ(cursor().partPosition, c.position);
    EXPECT_EQ(cursor().barIndex, c.bar);
    EXPECT_EQ(cursor().bar, score->getBar(c.bar));
    EXPECT_EQ(cursor().partBar, score->getPart(c.part)->bar(c.bar));
    EXPECT_EQ(cursor().lineIndex, 0);
    EXPECT_EQ(cursor().tick, c.tick);
    EXPECT_EQ(cursor().lyricTick, c.tick);
    EXPECT_EQ(cursor().row, c.row);
    EXPECT_TRUE(cursor().inPart);
    EXPECT_FALSE(cursor().inConductorArea);
    EXPECT_TRUE(cursor().inBar);
    EXPECT_TRUE(cursor().onOrdinaryBar);
    EXPECT_FALSE(cursor().onHeaderBar);
    EXPECT_TRUE(cursor().inStaff);
    EXPECT_FALSE(cursor().inLyricArea);
    EXPECT_EQ(cursor().pointerState, 1);  // no input item
  }
}

TEST_F(qocCursorOnScore, HeaderAndClosingBars) {
  useItem("note");
  EXPECT_TRUE(track(xAt(0, 2), yAt(1, 0)));
  EXPECT_EQ(cursor().barIndex, 0);
  EXPECT_TRUE(cursor().onHeaderBar);
  EXPECT_FALSE(cursor().onOrdinaryBar);
  EXPECT_EQ(cursor().tick, 2);
  EXPECT_EQ(cursor().pointerState, 3);
  EXPECT_FALSE(cursor().canInsert());  // a note has no place in a header
  useItem("clef.f");
  EXPECT_TRUE(track(xAt(0, 2), yAt(1, 0)));
  EXPECT_TRUE(cursor().canInsert());

  // The closing bar is one pixel wide and is found only when admitted.
  int closing = score->getBar(5)->layoutXStart;
  EXPECT_TRUE(track(closing, yAt(1, 0)));
  EXPECT_EQ(cursor().barIndex, -1);
  EXPECT_FALSE(cursor().inBar);
  EXPECT_EQ(cursor().partIndex, 1);
  EXPECT_TRUE(track(closing, yAt(1, 0), true));
  EXPECT_EQ(cursor().barIndex, 5);
  EXPECT_TRUE(cursor().onKind2Bar);
  EXPECT_FALSE(cursor().onOrdinaryBar);
  EXPECT_TRUE(cursor().inBar);
}

TEST_F(qocCursorOnScore, TheInputItemSnapsAndTheStateSaysWhatAClickWouldDo) {
  useItem("note");
  EXPECT_TRUE(track(xAt(2, 10), yAt(1, 3)));
  EXPECT_EQ(cursor().pointerState, 3);
  EXPECT_EQ(cursor().item->startPos, 10);
  EXPECT_EQ(cursor().item->startRow, 3);
  EXPECT_TRUE(cursor().canInsert());
  EXPECT_EQ(cursor().pointerShapeCode(), 2);

  ASSERT_NE(place(1, 2, "note", 10, 3), nullptr);
  EXPECT_TRUE(track(xAt(2, 10), yAt(1, 3)));
  EXPECT_EQ(cursor().pointerState, 5);
  EXPECT_EQ(cursor().pointerShapeCode(), 2);

  // A stroke note stands on row 0 whatever row the pointer is on.
  useItem("note\thead=stroke");
  EXPECT_TRUE(track(xAt(2, 20), yAt(1, 3)));
  EXPECT_EQ(cursor().row, 0);
  EXPECT_EQ(cursor().item->startRow, 0);

  // Outside input mode nothing is inserted.
  useItem("note");
  manager.mode = 2;
  EXPECT_TRUE(track(xAt(2, 20), yAt(1, 3)));
  EXPECT_EQ(cursor().pointerState, 3);
  EXPECT_FALSE(cursor().canInsert());
  EXPECT_EQ(cursor().pointerShapeCode(), 6);
}

// What the status line reads: an editable place in a part's staff, in a
// counted bar or the section's end bar (the footer), with the position and
// row the input goes to and the page; anywhere else nothing is editable.
TEST_F(qocCursorOnScore, TheStatusLineReadsTheEditablePlaceAndItsPage) {
  int closing = score->getBar(5)->layoutXStart;
  int lyricY = score->getPart(1)->lyricTop;
  struct Case {
    int x, y;
    bool admitKind2, editable, footer;
    int editX, editY;
  } cases[] = {
      {xAt(2, 10), yAt(1, 3), true, true, false, 10, 3},
      {xAt(4, 49), yAt(2, -2), true, true, false, 49, -2},
      {closing, yAt(1, 1), true, true, true, 0, 1},
      {xAt(0, 2), yAt(1, 0), true, false, false, 0, 0},  // a section's head
      {xAt(2, 10), score->partsBottom + 5, true, false, false, 0, 0},  // below the parts
      {closing, yAt(1, 1), false, false, false, 0, 0},  // the end bar not admitted
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(track(xAt(3, 7), yAt(1, 2)));  // editable before each case
    ASSERT_TRUE(cursor().editable);
    cursor().pageIndex = 7;
    EXPECT_TRUE(track(c.x, c.y, c.admitKind2));
    EXPECT_EQ(cursor().editable, c.editable) << c.x << "," << c.y;
    EXPECT_EQ(cursor().inFooter, c.footer) << c.x << "," << c.y;
    if (c.editable) {
      EXPECT_EQ(cursor().editX, c.editX) << c.x << "," << c.y;
      EXPECT_EQ(cursor().editY, c.editY) << c.x << "," << c.y;
    }
    // The fixture's score is one page: found wherever a line is.
    if (cursor().lineIndex >= 0) {
      EXPECT_EQ(cursor().pageIndex, 0);
    }
  }
  if (score->getPart(1)->lyricHeight > 0) {
    EXPECT_TRUE(track(xAt(2, 10), lyricY + 1));
    EXPECT_TRUE(cursor().inLyricArea);
    EXPECT_FALSE(cursor().editable);
  }
  // With an input item the place is where the item snapped to.
  useItem("note\thead=stroke");
  EXPECT_TRUE(track(xAt(2, 20), yAt(1, 3)));
  EXPECT_TRUE(cursor().editable);
  EXPECT_EQ(cursor().editX, cursor().tick);
  EXPECT_EQ(cursor().editY, 0);
}

// Bar 1 holds a measure rest, bar 2 a note, bar 3 nothing.
TEST_F(qocCursorOnScore, MeasureRestsAndNotesDoNotShareABar) {
  ASSERT_NE(place(1, 1, "rest.mes", 20, 0), nullptr);
  ASSERT_NE(place(1, 2, "note", 30, 0), nullptr);
  struct Case {
    const char* item;
    int bar, state, shape;
  } cases[] = {
      {"note", 1, 6, 3},     {"rest.mes", 2, 7, 3}, {"rest.mes", 1, 6, 3},
      {"rest.mes", 3, 3, 2}, {"clef", 1, 3, 2},     {"note", 3, 3, 2},
      {"rest", 1, 6, 3},
  };
  for (const Case& c : cases) {
    useItem(c.item);
    EXPECT_TRUE(track(xAt(c.bar, 10), yAt(1, 2)));
    EXPECT_EQ(cursor().barHasMeasureRest, c.bar == 1) << c.item << " " << c.bar;
    EXPECT_EQ(cursor().barExcludesMeasureRest, c.bar == 2) << c.item << " " << c.bar;
    EXPECT_EQ(cursor().pointerState, c.state) << c.item << " " << c.bar;
    EXPECT_EQ(cursor().pointerShapeCode(), c.shape) << c.item << " " << c.bar;
  }
}

TEST_F(qocCursorOnScore, TheLyricBandGivesALyricLine) {
  qocPart* first = score->getPart(1);
  first->showLyrics = 1;
  first->lyricLines = 2;
  ASSERT_TRUE(score->layout(&font));
  ASSERT_EQ(first->lyricHeight, 54);
  useItem("note");
  EXPECT_TRUE(track(xAt(2, 12), first->lyricTop + 27 + 3));
  EXPECT_EQ(cursor().partIndex, 1);
  EXPECT_TRUE(cursor().inLyricArea);
  EXPECT_FALSE(cursor().inStaff);
  EXPECT_EQ(cursor().lyricLine, 1);
  EXPECT_EQ(cursor().lyricTick, 12);
  EXPECT_EQ(cursor().pointerState, 4);
  EXPECT_TRUE(cursor().inLyricBand());
  EXPECT_EQ(cursor().pointerShapeCode(), 2);
  EXPECT_FALSE(cursor().canInsert());
  // The first pixel of the band is line 0.
  EXPECT_TRUE(track(xAt(2, 12), first->lyricTop));
  EXPECT_EQ(cursor().lyricLine, 0);

  ASSERT_NE(place(1, 3, "rest.mes", 20, 0), nullptr);
  EXPECT_TRUE(track(xAt(3, 12), first->lyricTop + 3));
  EXPECT_EQ(cursor().pointerState, 1);
  // Not in a header bar.
  EXPECT_TRUE(track(xAt(0, 2), first->lyricTop + 3));
  EXPECT_TRUE(cursor().inLyricArea);
  EXPECT_FALSE(cursor().inLyricBand());
}

TEST_F(qocCursorOnScore, AConductorItemFindsTheAreaAboveTheFirstPart) {
  qocPart* first = score->getPart(1);
  int margin = first->pageTop - 3;  // in the score's top margin
  useItem("tempo");
  EXPECT_TRUE(track(xAt(2, 10), margin));
  EXPECT_TRUE(cursor().inConductorArea);
  EXPECT_FALSE(cursor().inPart);
  EXPECT_EQ(cursor().partIndex, 1);
  EXPECT_EQ(cursor().partPosition, 0);
  EXPECT_TRUE(cursor().inStaff);
  EXPECT_EQ(cursor().row, (margin - first->staffTopA - 3) / 4);
  EXPECT_TRUE(cursor().canInsert());
  // Over the first part's staff the area still holds.
  EXPECT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  EXPECT_TRUE(cursor().inConductorArea);
  EXPECT_TRUE(cursor().canInsert());
  // Over another part a conductor item cannot go in.
  EXPECT_TRUE(track(xAt(2, 10), yAt(2, 0)));
  EXPECT_TRUE(cursor().inPart);
  EXPECT_FALSE(cursor().inConductorArea);
  EXPECT_FALSE(cursor().canInsert());

  // Another item finds no part in the margin; the bar is still found.
  useItem("note");
  EXPECT_TRUE(track(xAt(2, 10), margin));
  EXPECT_EQ(cursor().partIndex, -1);
  EXPECT_EQ(cursor().barIndex, 2);
  EXPECT_FALSE(cursor().inStaff);
  EXPECT_FALSE(cursor().canInsert());
  // In select mode every part reaches up by the margin.
  cursor().selectMode = 1;
  EXPECT_TRUE(track(xAt(2, 10), margin));
  EXPECT_EQ(cursor().partIndex, 1);
  EXPECT_TRUE(cursor().inPart);
  EXPECT_TRUE(track(xAt(2, 10), score->getPart(2)->pageTop - 3));
  EXPECT_EQ(cursor().partIndex, 1);  // still in the first part's band
}

TEST_F(qocCursorOnScore, EmptyingTheScoreLeavesTheCursorNowhere) {
  useItem("note");
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  ASSERT_NE(cursor().part, nullptr);
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(cursor().part, nullptr);
  EXPECT_EQ(cursor().bar, nullptr);
  EXPECT_EQ(cursor().partBar, nullptr);
  EXPECT_EQ(cursor().partIndex, -1);
  EXPECT_EQ(cursor().barIndex, -1);
  EXPECT_NE(cursor().item, nullptr);  // the input item stays
  EXPECT_FALSE(cursor().moveItem(1, 0));
}

TEST_F(qocCursorOnScore, AFontWithoutAGridGivesNoPosition) {
  FlatFont flat;
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  EXPECT_FALSE(cursor().trackPointer(0, 0, 0, 0, xAt(2, 10), yAt(1, 0), &flat, false));
  EXPECT_EQ(cursor().partIndex, -1);
  EXPECT_EQ(cursor().barIndex, -1);
  EXPECT_EQ(cursor().pointerState, 1);
  EXPECT_FALSE(cursor().trackPointer(0, 0, 0, 0, xAt(2, 10), yAt(1, 0), nullptr, false));
  EXPECT_EQ(cursor().barIndex, -1);
}

TEST_F(qocCursorOnScore, RetrackUsesTheLastPointer) {
  ASSERT_TRUE(track(xAt(3, 7), yAt(2, 1)));
  cursor().reset();
  EXPECT_EQ(cursor().barIndex, -1);
  EXPECT_TRUE(cursor().retrack(0, 0, &font));
  EXPECT_EQ(cursor().partIndex, 2);
  EXPECT_EQ(cursor().barIndex, 3);
  EXPECT_EQ(cursor().tick, 7);
}

TEST_F(qocCursorOnScore, MoveItemKeepsTheItemInItsBarAndRows) {
  useItem("note");
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  qocItem* item = cursor().item;
  EXPECT_FALSE(cursor().moveItem(-11, 0));
  EXPECT_EQ(item->startPos, 10);
  EXPECT_TRUE(cursor().moveItem(-10, 0));
  EXPECT_EQ(item->startPos, 0);
  EXPECT_TRUE(cursor().moveItem(49, 0));
  EXPECT_EQ(item->startPos, 49);
  EXPECT_EQ(cursor().tick, 49);
  EXPECT_FALSE(cursor().moveItem(1, 0));
  EXPECT_EQ(item->startPos, 49);

  int top = score->getPart(1)->staffTop();
  int bottom = score->getPart(1)->staffBottom();
  EXPECT_TRUE(cursor().moveItem(0, top));
  EXPECT_EQ(item->startRow, top);
  EXPECT_EQ(cursor().row, top);
  EXPECT_FALSE(cursor().moveItem(0, -1));
  EXPECT_TRUE(cursor().moveItem(0, bottom - top));
  EXPECT_EQ(item->startRow, bottom);
  EXPECT_FALSE(cursor().moveItem(0, 1));
  EXPECT_EQ(item->startRow, bottom);

  // Without a position nothing moves.
  cursor().reset();
  EXPECT_FALSE(cursor().moveItem(-1, 0));
  EXPECT_EQ(item->startPos, 49);
}

// A hairpin reaches over its default span: both ends stay in the bar.
TEST_F(qocCursorOnScore, MoveItemKeepsBothEndsOfASpanInside) {
  useItem("cresc");
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 3)));
  qocItem* item = cursor().item;
  ASSERT_TRUE(item->isSpan());
  EXPECT_EQ(item->startBar, 2);
  EXPECT_EQ(item->endBar, 2);
  int extent = item->spanLength() > 0 ? item->spanLength() : item->defaultSpan(&font);
  ASSERT_GT(extent, 0);
  ASSERT_LT(extent, 40);
  int endRow = item->endRow;
  EXPECT_TRUE(cursor().moveItem(49 - extent - 10, 1));
  EXPECT_EQ(item->startPos, 49 - extent);
  EXPECT_EQ(item->startRow, 4);
  EXPECT_EQ(item->endRow, endRow + 1);
  EXPECT_FALSE(cursor().moveItem(1, 0));
  EXPECT_EQ(item->startPos, 49 - extent);
  int bottom = score->getPart(1)->staffBottom();
  EXPECT_FALSE(cursor().moveItem(0, bottom - item->startRow + 1));
  EXPECT_EQ(item->startRow, 4);
}

TEST_F(qocCursorOnScore, AdvanceStepsOnAndTakesTheNextBar) {
  useItem("note");  // a quarter: 10 a step
  ASSERT_TRUE(track(xAt(2, 30), yAt(1, 1)));
  ASSERT_TRUE(cursor().addPreview(qocItemFactory::instance()->createFromText("note")));
  cursor().preview.get(0)->startPos = 30;
  EXPECT_TRUE(cursor().advance());
  EXPECT_EQ(cursor().tick, 40);
  EXPECT_EQ(cursor().preview.get(0)->startPos, 40);
  EXPECT_TRUE(cursor().advance());  // 50 would be past the bar
  EXPECT_EQ(cursor().barIndex, 3);
  EXPECT_EQ(cursor().bar, score->getBar(3));
  EXPECT_EQ(cursor().partBar, score->getPart(1)->bar(3));
  EXPECT_EQ(cursor().tick, 4);
  EXPECT_EQ(cursor().item->startPos, 4);
  EXPECT_EQ(cursor().item->startRow, 1);
  EXPECT_EQ(cursor().preview.get(0)->startPos, 4);

  // The last bar is followed by the closing bar: the item stays.
  ASSERT_TRUE(track(xAt(4, 45), yAt(1, 1)));
  EXPECT_FALSE(cursor().advance());
  EXPECT_EQ(cursor().barIndex, 4);
  EXPECT_EQ(cursor().item->startPos, 45);
  EXPECT_FALSE(cursor().nextBar());
  EXPECT_EQ(cursor().barIndex, 4);
}

TEST_F(qocCursorOnScore, AdvanceStopsBeforeAHeaderBar) {
  ASSERT_NE(score->insertBars(3, 1, 1, 8), nullptr);
  ASSERT_TRUE(score->layout(&font));
  useItem("note\tlen=2");  // 20 a step
  ASSERT_TRUE(track(xAt(2, 35), yAt(1, 0)));
  EXPECT_FALSE(cursor().advance());
  EXPECT_EQ(cursor().barIndex, 2);
  EXPECT_EQ(cursor().item->startPos, 35);
}

TEST_F(qocCursorOnScore, AccidentalsGoWithPitchedItems) {
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  struct Case {
    const char* item;
    bool accepts;
  } cases[] = {{"note", true},   {"note\thead=mute", true}, {"note\thead=stroke", false},
               {"note.key", true}, {"atk", true},          {"clef", false},
               {"rest", false}};
  for (const Case& c : cases) {
    useItem(c.item);
    EXPECT_EQ(cursor().acceptsAccidental(), c.accepts) << c.item;
  }
  cursor().setItem(nullptr);
  EXPECT_FALSE(cursor().acceptsAccidental());
  useItem("note");
  cursor().reset();  // no part
  EXPECT_FALSE(cursor().acceptsAccidental());
}

// Treble clef, C major: D4 (62) stands on row 5, F#4 (66) on row 3 with a
// sharp; A0 (21) lies far below the part's rows.
TEST_F(qocCursorOnScore, HeldNotesBecomeAPreviewChordAtTheCursor) {
  useItem("note\tlen=8");
  cursor().heldNotes.press(62, 100);
  cursor().heldNotes.press(66, 100);
  cursor().heldNotes.press(21, 100);
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  ASSERT_EQ(cursor().preview.count(), 3);
  qocItem* d = cursor().preview.get(0);
  qocItem* f = cursor().preview.get(1);
  qocItem* sharp = cursor().preview.get(2);
  EXPECT_EQ(d->typeCode, 67);
  EXPECT_EQ(d->startPos, 10);
  EXPECT_EQ(d->startRow, 5);
  EXPECT_EQ(d->param(1), 8);  // the input note's length
  EXPECT_EQ(f->typeCode, 67);
  EXPECT_EQ(f->startRow, 3);
  EXPECT_EQ(sharp->typeCode, 59);
  EXPECT_EQ(sharp->startPos, 7);
  EXPECT_EQ(sharp->startRow, 3);
  EXPECT_EQ(sharp->param(1), 1);
  // The input note takes the lowest row of the chord.
  EXPECT_EQ(cursor().item->startRow, 5);
  EXPECT_EQ(cursor().row, 5);

  // A rest lends its length but keeps its row; no step input, no preview.
  useItem("rest\tlen=2");
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  ASSERT_EQ(cursor().preview.count(), 3);
  EXPECT_EQ(cursor().preview.get(0)->param(1), 2);
  EXPECT_EQ(cursor().item->startRow, 0);
  cursor().clearPreview();
  qoaSettings::instance()->noteNameInput = false;
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  EXPECT_EQ(cursor().preview.count(), 0);
}

TEST_F(qocCursorOnScore, HeldNotesAreHandedOverToTheInterfaceThread) {
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  pump();
  qocHeldNoteSet keyboard;
  keyboard.press(62, 100);
  keyboard.press(66, 100);
  bool taken = false;
  std::thread midi([&] { taken = cursor().onMidiNote(keyboard); });
  midi.join();
  EXPECT_TRUE(taken);
  // Nothing of the interface thread's was touched on the MIDI thread.
  EXPECT_EQ(cursor().heldNotes.count(), 0);
  EXPECT_EQ(cursor().preview.count(), 0);
  EXPECT_EQ(host.changes, 0);

  pump();
  EXPECT_EQ(cursor().heldNotes.count(), 2);
  EXPECT_EQ(cursor().preview.count(), 3);
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(host.thread, GetCurrentThreadId());
  EXPECT_EQ(cursor().heldNotesText(), "maj");

  // With step input off the notes are not taken.
  qoaSettings::instance()->noteNameInput = false;
  keyboard.release(66);
  std::thread off([&] { taken = cursor().onMidiNote(keyboard); });
  off.join();
  pump();
  EXPECT_FALSE(taken);
  EXPECT_EQ(cursor().heldNotes.count(), 2);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(qocCursorOnScore, TheHitTestFindsTheItemUnderThePointer) {
  qocItem* note = place(1, 2, "note", 10, 0);
  ASSERT_NE(note, nullptr);
  qocItem* tempo = place(0, 3, "tempo", 0, -8);
  ASSERT_NE(tempo, nullptr);
  ASSERT_TRUE(score->layout(&font));

  qocItemRef ref;
  ASSERT_TRUE(track(xAt(2, 10), yAt(1, 0)));
  EXPECT_TRUE(cursor().hitItemAt(ref, &font, 0, 0, 12, 12));
  EXPECT_EQ(ref.item, note);
  EXPECT_EQ(ref.partIndex, 1);
  EXPECT_EQ(ref.barIndex, 2);
  // The offsets move the test point.
  qocItemRef moved;
  ASSERT_TRUE(track(xAt(2, 30), yAt(1, 0)));
  EXPECT_FALSE(cursor().hitItemAt(moved, &font, 0, 0, 12, 12));
  EXPECT_TRUE(cursor().hitItemAt(moved, &font, -80, 0, 12, 12));
  EXPECT_EQ(moved.item, note);

  // The conductor's next bar is searched last, from the first part only.
  qocItemRef conductor;
  ASSERT_TRUE(track(xAt(2, 49), yAt(1, -8)));
  EXPECT_TRUE(cursor().hitItemAt(conductor, &font, 0, 0, 12, 12));
  EXPECT_EQ(conductor.item, tempo);
  EXPECT_EQ(conductor.partIndex, 0);
  EXPECT_EQ(conductor.barIndex, 3);
  qocItemRef none;
  ASSERT_TRUE(track(xAt(2, 49), yAt(2, -8)));
  EXPECT_FALSE(cursor().hitItemAt(none, &font, 0, 0, 12, 12));
  EXPECT_EQ(none.item, nullptr);
  // Without a position there is nothing to hit.
  cursor().reset();
  EXPECT_FALSE(cursor().hitItemAt(none, &font, 0, 0, 12, 12));
}

TEST_F(qocCursorOnScore, BarAndTextRectangles) {
  qoRect rect;
  qocBar* second = score->getBar(2);
  qocPart* first = score->getPart(1);
  EXPECT_TRUE(cursor().barRect(rect, second, first, 5, 7));
  EXPECT_EQ(rect.x, second->layoutXStart + 5);
  EXPECT_EQ(rect.y, first->marginTopA + 7);
  EXPECT_EQ(rect.width, second->layoutWidth);
  EXPECT_EQ(rect.height, first->totalHeight);
  EXPECT_FALSE(cursor().barRect(rect, nullptr, first, 0, 0));
  EXPECT_FALSE(cursor().barRect(rect, second, nullptr, 0, 0));

  qocItem* tempo = place(0, 2, "tempo", 10, -8);
  ASSERT_NE(tempo, nullptr);
  EXPECT_TRUE(cursor().textBoxRect(rect, tempo, 2, 0, 30, 20, false, &font));
  EXPECT_GT(rect.width, 0);
  EXPECT_GT(rect.height, 0);
  // The box holds the item's place, less the scroll.
  int x = second->layoutXStart + 40 - 30;
  int y = first->staffTopA - 32 - 20;
  EXPECT_LE(rect.x, x);
  EXPECT_GE(rect.x + rect.width, x);
  EXPECT_LE(rect.y, y);
  EXPECT_GE(rect.y + rect.height, y);
  EXPECT_FALSE(cursor().textBoxRect(rect, tempo, 99, 0, 0, 0, false, &font));
}

// A lyric range on line 0 of the first part: anchored at bar 2 position 10,
// its start side at position 30, its end side at 40.
class qocCursorLyrics : public qocCursorOnScore {
protected:
  void SetUp() override {
    qocCursorOnScore::SetUp();
    first = score->getPart(1);
    first->showLyrics = 1;
    first->lyricLines = 2;
    ASSERT_TRUE(score->layout(&font));
    qocScorePosition made;
    made.setText("あ");
    made.startBar = made.endBar = made.cursorBar = 2;
    made.startTick = 10;
    made.endTick = 30;
    made.cursorTick = 40;
    made.row = 0;
    entry = score->placeLyric(1, 2, &made);
    ASSERT_NE(entry, nullptr);
    // The placement snaps the sides; the test wants them as made.
    entry->endBar = entry->cursorBar = 2;
    entry->endTick = 30;
    entry->cursorTick = 40;
    first->rebuildPositionLists();
    ASSERT_EQ(first->spanningPositions.count(), 1);
    lineY = first->lyricTop + 13;
  }
  qocPart* first = nullptr;
  qocScorePositionBase* entry = nullptr;
  int lineY = 0;
};

TEST_F(qocCursorLyrics, TheEndsAndTheTextOfAnEntryAreHovered) {
  EXPECT_TRUE(track(xAt(2, 40) - 1, lineY));
  EXPECT_EQ(cursor().hovered, entry);
  EXPECT_EQ(cursor().hoverKind, 2);
  EXPECT_TRUE(track(xAt(2, 30) - 1, lineY));
  EXPECT_EQ(cursor().hoverKind, 1);
  EXPECT_TRUE(track(xAt(2, 10), lineY));
  EXPECT_EQ(cursor().hovered, entry);
  EXPECT_EQ(cursor().hoverKind, 3);
  EXPECT_GT(cursor().positionLayout.right, 0);
  EXPECT_TRUE(track(xAt(2, 20), lineY));
  EXPECT_EQ(cursor().hovered, nullptr);
  EXPECT_EQ(cursor().hoverKind, 0);
  // The second line holds nothing.
  EXPECT_TRUE(track(xAt(2, 10), lineY + 27));
  EXPECT_EQ(cursor().hovered, nullptr);
}

TEST_F(qocCursorLyrics, DraggingAnEndKeepsItAfterTheAnchorAndIsUndoable) {
  ASSERT_TRUE(track(xAt(2, 40) - 1, lineY));
  ASSERT_EQ(cursor().hoverKind, 2);
  EXPECT_FALSE(cursor().endDrag());
  EXPECT_TRUE(cursor().beginDrag(&font));
  EXPECT_EQ(cursor().dragKind, 2);
  EXPECT_TRUE(track(xAt(3, 5), lineY));
  EXPECT_EQ(entry->cursorBar, 3);
  EXPECT_EQ(entry->cursorTick, 5);
  EXPECT_TRUE(track(xAt(2, 4), lineY));  // before the anchor: refused
  EXPECT_EQ(entry->cursorBar, 3);
  EXPECT_EQ(entry->cursorTick, 5);
  int steps = score->undo.entries.count();
  EXPECT_TRUE(cursor().endDrag());
  ASSERT_EQ(score->undo.entries.count(), steps + 1);
  qocUndoStep* step = score->undo.entries.get(steps);
  EXPECT_EQ(step->kind, 18);
  EXPECT_EQ(step->part, 1);
  EXPECT_EQ(step->rangeBBefore.bar, 2);
  EXPECT_EQ(step->rangeBBefore.position, 40);
  EXPECT_EQ(step->rangeBAfter.bar, 3);
  EXPECT_EQ(step->rangeBAfter.position, 5);
  EXPECT_EQ(cursor().dragKind, 0);
  EXPECT_FALSE(cursor().endDrag());

  // The start side: recorded with the anchor and its old side.
  ASSERT_TRUE(track(xAt(2, 30) - 1, lineY));
  ASSERT_EQ(cursor().hoverKind, 1);
  EXPECT_TRUE(cursor().beginDrag(&font));
  EXPECT_TRUE(track(xAt(2, 45), lineY));
  EXPECT_EQ(entry->endTick, 45);
  EXPECT_TRUE(cursor().endDrag());
  qocUndoStep* start = score->undo.entries.get(score->undo.entries.count() - 1);
  EXPECT_EQ(start->kind, 17);
  EXPECT_EQ(start->rangeBBefore.position, 30);
  EXPECT_EQ(start->rangeBAfter.position, 45);
}

TEST_F(qocCursorLyrics, MovingAnEntryCarriesItsSidesToAnotherBar) {
  ASSERT_TRUE(track(xAt(2, 10), lineY));
  ASSERT_EQ(cursor().hoverKind, 3);
  EXPECT_FALSE(cursor().beginDrag(&font));  // a whole entry is moved, not dragged
  EXPECT_TRUE(cursor().beginMove(&font));
  EXPECT_TRUE(track(xAt(3, 12), lineY));
  EXPECT_EQ(entry->startBar, 3);
  EXPECT_EQ(entry->startTick, 12);
  EXPECT_EQ(entry->endBar, 3);
  EXPECT_EQ(entry->endTick, 32);
  EXPECT_EQ(entry->cursorBar, 3);
  EXPECT_EQ(entry->cursorTick, 42);
  EXPECT_EQ(first->bar(2)->lyrics.count(), 0);
  ASSERT_EQ(first->bar(3)->lyrics.count(), 1);
  EXPECT_EQ(first->bar(3)->lyrics.get(0), entry);
  int steps = score->undo.entries.count();
  EXPECT_TRUE(cursor().endMove());
  ASSERT_EQ(score->undo.entries.count(), steps + 1);
  EXPECT_EQ(score->undo.entries.get(steps)->kind, 14);
  EXPECT_FALSE(cursor().endMove());
}

// A drag or move cancelled before the score changes: the entry goes back
// as the drag found it (into its first bar after a move), no step is
// recorded and no drag is left to end.
TEST_F(qocCursorLyrics, ACancelledDragPutsTheEntryBackWithoutAStep) {
  const struct {
    const char* name;
    int grabTick, kind;
  } drags[] = {{"start side", 30, 1}, {"end side", 40, 2}, {"whole entry", 10, 3}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(track(xAt(2, d.grabTick) - (d.kind == 3 ? 0 : 1), lineY));
    ASSERT_EQ(cursor().hoverKind, d.kind);
    ASSERT_TRUE(d.kind == 3 ? cursor().beginMove(&font) : cursor().beginDrag(&font));
    ASSERT_TRUE(track(xAt(3, 12), lineY));
    ASSERT_EQ(d.kind == 3 ? entry->startBar : (d.kind == 1 ? entry->endBar : entry->cursorBar), 3);
    const int steps = score->undo.entries.count();
    EXPECT_TRUE(cursor().cancelDrag());
    EXPECT_EQ(cursor().dragKind, 0);
    EXPECT_EQ(cursor().dragObject, nullptr);
    EXPECT_EQ(entry->startBar, 2);
    EXPECT_EQ(entry->startTick, 10);
    EXPECT_EQ(entry->endBar, 2);
    EXPECT_EQ(entry->endTick, 30);
    EXPECT_EQ(entry->cursorBar, 2);
    EXPECT_EQ(entry->cursorTick, 40);
    ASSERT_EQ(first->bar(2)->lyrics.count(), 1);
    EXPECT_EQ(first->bar(2)->lyrics.get(0), entry);
    EXPECT_EQ(first->bar(3)->lyrics.count(), 0);
    EXPECT_EQ(score->undo.entries.count(), steps);
    EXPECT_FALSE(cursor().endDrag());
    EXPECT_FALSE(cursor().endMove());
    // The entry is hovered as before: its position lists were renewed.
    ASSERT_TRUE(track(xAt(2, 40) - 1, lineY));
    EXPECT_EQ(cursor().hoverKind, 2);
  }
  EXPECT_TRUE(cursor().cancelDrag());
}

TEST_F(qocCursorLyrics, ClickedAndDeletedEntriesAreForgotten) {
  ASSERT_TRUE(track(xAt(2, 10), lineY));
  EXPECT_FALSE(cursor().clickLyric(entry));  // hovered: the click drags instead
  ASSERT_TRUE(track(xAt(2, 20), lineY));
  EXPECT_TRUE(cursor().clickLyric(entry));
  EXPECT_EQ(cursor().clickedLyric, entry);
  EXPECT_EQ(cursor().clickedLyricPart, first);
  EXPECT_EQ(cursor().clickedLyricBar, first->bar(2));
  EXPECT_EQ(host.opened, entry);

  host.shown = true;
  EXPECT_TRUE(cursor().forgetObject(entry));
  EXPECT_EQ(cursor().clickedLyric, nullptr);
  EXPECT_EQ(host.releases, 1);

  ASSERT_TRUE(track(xAt(2, 10), lineY));
  ASSERT_TRUE(cursor().beginMove(&font));
  EXPECT_TRUE(cursor().forgetObject(entry));
  EXPECT_EQ(cursor().hovered, nullptr);
  EXPECT_EQ(cursor().dragKind, 0);
  EXPECT_FALSE(cursor().endMove());

  // The score tells the cursor of an entry it deletes.
  ASSERT_TRUE(track(xAt(2, 10), lineY));
  ASSERT_EQ(cursor().hovered, entry);
  ASSERT_TRUE(score->removeLyric(1, 2, 10, 0));
  EXPECT_EQ(cursor().hovered, nullptr);
  EXPECT_EQ(cursor().hoverKind, 0);
}

}  // namespace
