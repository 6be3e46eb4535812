#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qoGlyphMetrics.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutBox.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSymbol.h"
#include "qocNotationFontSet.h"
#include "qocNoteChord.h"
#include "qocPagePartRef.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"
#include "qocPrintStagedTest.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"

namespace {

// The note layout of bars built from item texts, measured with the
// installed print font: which boxes the heads, stems, flags, ledger lines,
// dots and parentheses leave on each side of their columns.
class qocPartLayoutNotesTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_NO_FATAL_FAILURE(qocLoadStagedPrintFont(stage, set, font));
    font.boxMargin = 3;
    context.font = &font;
    step = font.unitHeight();
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    qocRhythmTools::instance()->resetDefaultSignature();
  }
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }

  qocItem* add(const std::string& text) {
    qocItem* item = qocItemFactory::instance()->createFromText(text.c_str());
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    owned.emplace_back(item);
    // A rest's text does not move it: its place is set through the base.
    if (item->typeCode == 66) {
      for (const char* key : {"ix", "iy"}) {
        size_t at = text.find(std::string("\t") + key + "=");
        if (at != std::string::npos)
          item->qocItem::setProperty(key, std::to_string(std::stoi(text.substr(at + 4))).c_str());
      }
    }
    input.items.append(item);
    return item;
  }
  // Groups the items and lays the bar's notes out.
  void layout() {
    input.resolution = 256;
    part.noteGrouper.run(input);
    ASSERT_TRUE(part.layoutNotes(context, nullptr, bar, font));
  }
  // The boxes of one side and value.
  std::vector<const qocLayoutBox*> boxes(int side, int value) const {
    std::vector<const qocLayoutBox*> found;
    for (int i = 0; i < part.boxes.count(); ++i) {
      const qocLayoutBox* box = part.boxes.box(i);
      if (box->side == side && box->value == value) found.push_back(box);
    }
    return found;
  }
  const qocLayoutBox* boxAt(int side, int value, int x) const {
    for (const qocLayoutBox* box : boxes(side, value))
      if (box->level == x) return box;
    return nullptr;
  }

  qocNotationFontSet set;
  qocDrawFontVect font;
  qocPagePartRef context;
  int step = 0;
  qocNoteGrouperInput input;
  std::vector<std::unique_ptr<qocItem>> owned;
  qocBarLayout bar;
  qocPartLayout part;
};

const int kLeft = qocLayoutBox::kLeft, kRight = qocLayoutBox::kRight;

// Ledger boxes start one row past -(2 x 2 + 1) above a five-line staff and
// reach one step beyond the last ledger line; a whole note has no stem.
TEST_F(qocPartLayoutNotesTest, LedgerThresholdAndWholeNotes) {
  struct Case {
    const char* text;
    int ledgerLow, ledgerHigh;  // in steps; 0, 0 for none
    int boxCount;
  };
  const Case cases[] = {
      {"note\tix=0\tiy=-5\tlen=1", 0, 0, 2},
      {"note\tix=0\tiy=-6\tlen=1", -7, -4, 4},
      {"note\tix=0\tiy=-7\tlen=1", -7, -4, 4},
      {"note\tix=0\tiy=5\tlen=1", 0, 0, 2},
      {"note\tix=0\tiy=8\tlen=1", 4, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qocPartLayout fresh;
    input.items.clear();
    owned.clear();
    add(c.text);
    input.resolution = 256;
    fresh.noteGrouper.run(input);
    ASSERT_TRUE(fresh.layoutNotes(context, nullptr, bar, font));
    EXPECT_EQ(fresh.boxes.count(), c.boxCount);
    const qoGlyphMetrics* head = font.noteGlyph(2, 1);
    ASSERT_NE(head, nullptr);
    int ledgers = 0;
    for (int i = 0; i < fresh.boxes.count(); ++i) {
      const qocLayoutBox* box = fresh.boxes.box(i);
      if (box->value == 1) {
        // The whole head on both sides, no stem.
        EXPECT_EQ(box->level, box->side == kLeft ? -head->leftExtent - 3 : head->rightExtent + 3);
        continue;
      }
      ++ledgers;
      EXPECT_EQ(box->low, c.ledgerLow * step);
      EXPECT_EQ(box->high, c.ledgerHigh * step);
      const int overhang = font.headGap;
      EXPECT_EQ(box->level,
                box->side == kLeft ? -(head->leftExtent + overhang) : head->rightExtent + overhang);
    }
    EXPECT_EQ(ledgers, c.ledgerLow || c.ledgerHigh ? 2 : 0);
  }
}

// Rests 50 to 56 by value: which way each moves and what it spans.
TEST_F(qocPartLayoutNotesTest, RestGlyphsAndTheirOffsets) {
  struct Case {
    int len, code, shift;  // shift in steps
    bool stepSpan;         // spans y +- one step rather than the glyph
  };
  const Case cases[] = {
      {1, 50, -1, true}, {2, 51, -1, true}, {4, 52, 0, false}, {8, 53, 0, false},
      {16, 54, 1, false}, {32, 55, 0, false}, {64, 56, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    qocPartLayout fresh;
    input.items.clear();
    owned.clear();
    add("rest\tix=0\tiy=0\tlen=" + std::to_string(c.len));
    input.resolution = 256;
    fresh.noteGrouper.run(input);
    ASSERT_TRUE(fresh.layoutNotes(context, nullptr, bar, font));
    const qoGlyphMetrics* g = font.restGlyph(c.len);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->glyphIndex, c.code);
    ASSERT_EQ(fresh.boxes.count(), 2);
    const int y = c.shift * step;
    for (int i = 0; i < 2; ++i) {
      const qocLayoutBox* box = fresh.boxes.box(i);
      EXPECT_EQ(box->value, 1);
      EXPECT_EQ(box->level, box->side == kLeft ? -g->leftExtent - 3 : g->rightExtent + 3);
      EXPECT_EQ(box->low, c.stepSpan ? y - step : y - g->topExtent);
      EXPECT_EQ(box->high, c.stepSpan ? y + step : y + g->bottomExtent);
    }
    // A whole-bar rest stands in "NOTE.c", any other in its note column.
    EXPECT_EQ(fresh.boxes.box(0)->anchor,
              c.len == 1 ? bar.column(12) : bar.findColumn(0, qocLayoutColumn::kNote));
  }
}

// A dotted quarter below the middle line, stem up: the head's left box,
// the stem's two boxes and a dot box right of the head at right + gap +
// the dot's right extent.
TEST_F(qocPartLayoutNotesTest, StemAndDot) {
  add("note\tix=0\tiy=4\tlen=4\tdot=1\tdir=u");
  layout();
  ASSERT_EQ(part.noteGrouper.groups.get(0)->shape.direction, -1);
  const int y = 4 * step;
  const qoGlyphMetrics* head = font.noteGlyph(2, 4);
  const qoGlyphMetrics* dot = font.glyph(57);
  ASSERT_TRUE(head && dot);
  EXPECT_NE(boxAt(kLeft, 1, -head->leftExtent - 3), nullptr);
  const qocLayoutBox* stemLeft = boxAt(kLeft, 1, head->anchor1.x - 3 - font.stemWidth);
  const qocLayoutBox* stemRight = boxAt(kRight, 1, head->anchor1.x + 3);
  ASSERT_TRUE(stemLeft && stemRight);
  const int stemEnd = part.noteGrouper.groups.get(0)->chords.get(0)->stemEnd(-1) * step;
  EXPECT_EQ(stemRight->low, stemEnd);
  EXPECT_EQ(stemRight->high, y + head->bottomExtent);
  EXPECT_EQ(stemLeft->low, stemEnd);
  EXPECT_EQ(stemLeft->high, y - head->topExtent);
  const qocLayoutBox* dots = boxAt(kRight, 2, head->rightExtent + font.headGap + dot->rightExtent + 3);
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->low, y - step);
  EXPECT_EQ(dots->high, y + step);
  EXPECT_EQ(part.boxes.count(), 4);
}

// Two dots stand further by half a gap and a dot's width.
TEST_F(qocPartLayoutNotesTest, SecondDotMovesTheDotBox) {
  add("note\tix=0\tiy=4\tlen=4\tdot=2\tdir=u");
  layout();
  const qoGlyphMetrics* head = font.noteGlyph(2, 4);
  const qoGlyphMetrics* dot = font.glyph(57);
  EXPECT_NE(boxAt(kRight, 2,
                  head->rightExtent + font.headGap + dot->rightExtent +
                      (font.headGap / 2 + dot->boxWidth) + 3),
            nullptr);
}

// A lone eighth above the middle line, stem down: its flag box right of
// the stem end, over the flag's height.
TEST_F(qocPartLayoutNotesTest, FlagOfALoneEighth) {
  add("note\tix=0\tiy=-4\tlen=8\tdir=d");
  add("rest\tix=32\tiy=0\tlen=8");
  add("rest\tix=64\tiy=0\tlen=4");
  add("rest\tix=128\tiy=0\tlen=2");
  layout();
  const qoGlyphMetrics* head = font.noteGlyph(2, 8);
  const qoGlyphMetrics* flag = font.flagGlyph(8, 1, 0);
  ASSERT_TRUE(head && flag);
  const qocLayoutColumn* column = bar.findColumn(0, qocLayoutColumn::kNote);
  int flags = 0;
  for (const qocLayoutBox* box : boxes(kRight, 2)) {
    if (box->anchor != column) continue;
    ++flags;
    EXPECT_EQ(box->level, flag->boxWidth + 3 - head->leftExtent);
    EXPECT_EQ(box->high - box->low, flag->boxHeight);
    EXPECT_EQ(box->high, part.noteGrouper.groups.get(0)->chords.get(0)->stemEnd(1) * step);
  }
  EXPECT_EQ(flags, 1);
}

// A second in a chord, stem up: the displaced head widens the right side,
// where a level-2 box stands past it for each head.
TEST_F(qocPartLayoutNotesTest, DisplacedSecond) {
  add("note\tix=0\tiy=4\tlen=2\tdir=u");
  add("note\tix=0\tiy=3\tlen=2\tdir=u");
  layout();
  ASSERT_EQ(part.noteGrouper.groups.get(0)->shape.direction, -1);
  const qoGlyphMetrics* head = font.noteGlyph(2, 2);
  ASSERT_NE(head, nullptr);
  const int x = head->rightExtent + head->boxWidth + 3;
  int found = 0;
  for (const qocLayoutBox* box : boxes(kRight, 2)) found += box->level == x;
  EXPECT_EQ(found, 2);
}

// Parentheses 336 and 337 around a plain head, 340 and 341 around a
// stroke head.
TEST_F(qocPartLayoutNotesTest, ParenthesisBoxes) {
  struct Case {
    int head, open, close;
  };
  const Case cases[] = {{2, 336, 337}, {4, 340, 341}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    const int y = 2 * step;
    ASSERT_TRUE(part.boxes.clear());
    ASSERT_TRUE(part.addParenthesisBoxes(bar.column(12), y, 0, 0, c.head, 4, font));
    const qoGlyphMetrics* open = font.glyph(c.open);
    const qoGlyphMetrics* close = font.glyph(c.close);
    const qoGlyphMetrics* head = font.noteGlyph(c.head, 4);
    ASSERT_TRUE(open && close && head);
    const int at = c.head == 4 ? y + open->topExtent : y;
    const qocLayoutBox* left = boxAt(kLeft, 1, -(head->leftExtent + font.headGap) - open->boxWidth);
    const qocLayoutBox* right = boxAt(kRight, 1, head->rightExtent + font.headGap + close->boxWidth);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->low, at - open->topExtent);
    EXPECT_EQ(right->high, at + close->bottomExtent);
  }
}

// Beamed eighths: stems reach the beam, no flags.
TEST_F(qocPartLayoutNotesTest, BeamedStemsHaveNoFlags) {
  for (int i = 0; i < 4; ++i) add("note\tix=" + std::to_string(32 * i) + "\tiy=4\tlen=8\tdir=u");
  layout();
  ASSERT_EQ(part.noteGrouper.groups.count(), 1);
  const qocBeamGroup* group = part.noteGrouper.groups.get(0);
  ASSERT_GT(group->shape.segments.count(), 0);
  EXPECT_FALSE(group->shape.segments.get(0)->unbeamed);
  EXPECT_TRUE(boxes(kRight, 2).empty());
  EXPECT_EQ(boxes(kRight, 1).size(), 4u);
  const qocBeamSegment* segment = group->shape.segments.get(0);
  ASSERT_EQ(segment->direction, -1);
  const int beam = (segment->startRow < segment->endRow ? segment->startRow : segment->endRow) * step;
  for (const qocLayoutBox* box : boxes(kRight, 1)) EXPECT_EQ(box->low, beam);
  EXPECT_GT(part.noteExtentAbove, 0);
}

// A tremolo on a whole note stands one step above the head at x 0; on a
// quarter with room it ends one step short of the stem end.
TEST_F(qocPartLayoutNotesTest, Tremolos) {
  qocItem* whole = add("note\tix=0\tiy=0\tlen=1\tdir=u");
  ASSERT_NE(whole, nullptr);
  input.resolution = 256;
  part.noteGrouper.run(input);
  qocLayoutChord* chord = part.addSimpleChord(bar.noteColumn(0), bar);
  ASSERT_NE(chord, nullptr);
  qocItem tremoloItem;
  qocLayoutSymbol symbol(0, chord->column, &tremoloItem);
  symbol.top = 5;
  symbol.bottom = 7;
  symbol.xOffset = 99;
  chord->tremolo = &symbol;
  ASSERT_TRUE(part.layoutNotes(context, nullptr, bar, font));
  const qoGlyphMetrics* head = font.noteGlyph(2, 1);
  EXPECT_EQ(symbol.xOffset, 0);
  if (part.noteGrouper.groups.get(0)->shape.direction == -1)
    EXPECT_EQ(symbol.yOffset + symbol.bottom, -head->topExtent - step);
  else
    EXPECT_EQ(symbol.yOffset - symbol.top, head->bottomExtent + step);
  EXPECT_EQ(part.boxes.count(), 2);  // no stem

  qocNoteChord quarter;
  ASSERT_TRUE(quarter.addMember(0, 2, 0, whole));
  quarter.position = 0;
  quarter.writtenValue = 4;
  ASSERT_TRUE(part.placeChordTremolo(bar, quarter, -1, font));
  EXPECT_EQ(symbol.yOffset - symbol.top, quarter.stemEnd(-1) * step + step);
  EXPECT_EQ(symbol.xOffset, font.noteGlyph(2, 4)->anchor1.x);
  // A tall symbol on the stem: centred, but clear of the head.
  symbol.top = symbol.bottom = 5 * step;
  ASSERT_TRUE(part.placeChordTremolo(bar, quarter, -1, font));
  EXPECT_EQ(symbol.yOffset + symbol.bottom, -font.noteGlyph(2, 4)->topExtent);
  chord->tremolo = nullptr;
}

// Column x's go back into the grouped chords.
TEST_F(qocPartLayoutNotesTest, ColumnPositionsReachTheGroupedChords) {
  add("note\tix=0\tiy=0\tlen=4\tdir=u");
  add("note\tix=64\tiy=0\tlen=4\tdir=u");
  layout();
  bar.findColumn(0, qocLayoutColumn::kNote)->x = 40;
  bar.findColumn(64, qocLayoutColumn::kNote)->x = 140;
  ASSERT_TRUE(part.applyColumnPositions(bar));
  std::vector<int> xs;
  for (int g = 0; g < part.noteGrouper.groups.count(); ++g)
    for (int c = 0; c < part.noteGrouper.groups.get(g)->chords.count(); ++c)
      xs.push_back(part.noteGrouper.groups.get(g)->chords.get(c)->layoutX);
  EXPECT_EQ(xs, (std::vector<int>{40, 140}));
}

// The bar's width settled, its parts' grouped chords stand at their
// columns, counted from the bar's start: the staff's contours and the
// page's notes add the bar's x. (Left at 0 they piled every beam of a bar
// onto its start, steep enough to make a system taller than the page.)
TEST_F(qocPartLayoutNotesTest, SettledBarsGiveTheirGroupedChordsTheirColumns) {
  qocPrintLayout record;
  record.noteSpacingDots = 40;
  record.minimumNoteDistanceDots = 30;
  record.barMinimumWidthDots = 100;
  bar.resolution = bar.barLength = 256;
  bar.shortestValue = 8.0;
  ASSERT_NE(bar.appendPartLayout(), nullptr);
  qocPartLayout* cell = bar.appendPartLayout();
  ASSERT_NE(cell, nullptr);
  add("note\tix=0\tiy=0\tlen=8");
  add("note\tix=32\tiy=-4\tlen=8");
  add("note\tix=64\tiy=2\tlen=4");
  input.resolution = 256;
  cell->noteGrouper.run(input);
  ASSERT_TRUE(cell->layoutNotes(context, nullptr, bar, font));
  for (int startX : {0, 500}) {
    bar.startX = startX;
    ASSERT_TRUE(bar.layout(record, false, font));
    ASSERT_TRUE(bar.widen(24, record, font));
    std::vector<int> xs, columns;
    for (int g = 0; g < cell->noteGrouper.groups.count(); ++g) {
      for (int c = 0; c < cell->noteGrouper.groups.get(g)->chords.count(); ++c) {
        const qocNoteChord* chord = cell->noteGrouper.groups.get(g)->chords.get(c);
        xs.push_back(chord->columnX);
        columns.push_back(bar.findColumn(chord->position, qocLayoutColumn::kNote)->x - startX);
      }
    }
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs, columns) << startX;
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
  }
}

// The head widths reach the column and the chord of the column.
TEST_F(qocPartLayoutNotesTest, HeadWidthsReachColumnAndChord) {
  add("note\tix=0\tiy=-8\tlen=4\tdir=d");
  qocLayoutChord* chord = part.addSimpleChord(bar.noteColumn(0), bar);
  ASSERT_NE(chord, nullptr);
  layout();
  const qoGlyphMetrics* head = font.noteGlyph(2, 4);
  const qocLayoutColumn* column = bar.findColumn(0, qocLayoutColumn::kNote);
  EXPECT_EQ(column->headLeft, head->leftExtent);
  EXPECT_EQ(column->headRight, head->rightExtent);
  EXPECT_EQ(chord->headRight, head->rightExtent);
  EXPECT_EQ(chord->ledgerLeft, font.headGap);
  EXPECT_EQ(chord->direction, 1);
  EXPECT_EQ(part.chordRightWidth(column), head->rightExtent);
}

}  // namespace

// The chord's two ends are the stem's rows; the marks' rows are tested
// against them (their position in the bar plays no part).
TEST_F(qocPartLayoutNotesTest, MarksSortedByTheirRowAgainstTheStem) {
  add("note\tix=0\tiy=2\tlen=4");
  input.resolution = 256;
  part.noteGrouper.run(input);
  ASSERT_EQ(part.noteGrouper.groups.count(), 1);
  qocLayoutColumn* column = part.groupedColumn(bar, *part.noteGrouper.groups.get(0)->chords.get(0));
  qocLayoutChord* chord = part.addSimpleChord(column, bar);
  ASSERT_NE(chord, nullptr);
  ASSERT_TRUE(part.layoutNotes(context, nullptr, bar, font));
  ASSERT_EQ(chord->direction, -1);  // below the middle line: stem up
  EXPECT_EQ(chord->endSecond, 2);
  const int tip = chord->endFirst;
  EXPECT_LT(tip, -2);
  // Each mark and the list it lands in (nf, ns, ff, fs).
  const std::string row = "\tiy=";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fermata" + row + std::to_string(tip - 3), "ff"},
      {"fermata" + row + "6", "fs"},
      {"accent" + row + "7", "fs"},  // variant 6: a far mark
      {"stacc.s1" + row + std::to_string(tip + 1), "nf"},
      {"stacc.s1" + row + "1", "ns"},
      {"stacc.s1" + row + "9", "ns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::unique_ptr<qocItem> item(
        qocItemFactory::instance()->createFromText((c.first + "\tix=900").c_str()));
    ASSERT_NE(item, nullptr);
    qocLayoutSymbol mark(0, column, item.get());
    chord->marks.clear();
    chord->marks.append(&mark);
    chord->sortMarks();
    const std::string got = chord->nearFirst.count()    ? "nf"
                            : chord->nearSecond.count() ? "ns"
                            : chord->farFirst.count()   ? "ff"
                            : chord->farSecond.count()  ? "fs"
                                                        : "none";
    EXPECT_EQ(got, c.second);
    chord->marks.clear();
  }
}
