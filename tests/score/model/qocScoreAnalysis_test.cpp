/*
 * The tests check what a score works out from its bars (tick grid, finest and commonest note
 * value, clefs in force, key column width) and how it transposes a range. They start from
 * newDocument, place items through the fixture's helpers, and read back fields or the log. For
 * transposition, a recording part notes the arguments the score passes to its virtual operations
 * and then runs the normal ones, so both the calls and their effect on the items can be checked. A
 * recording part joins the score with as many bar contents as the score has bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocItem.h"
#include "qocItemChord.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocKeySegment.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartNormal.h"
#include "qocScoreTestEnv.h"
#include "qocTrans.h"
#include "qocTransposeRange.h"

namespace {

// One call of the part's transposition operations as the score made it.
struct AnalysisSegmentCall {
  // The fields up to newKey are what the score handed in; answer is what the part gave back, the
  // clef offset from which the next segment starts.
  int itemCount;
  std::vector<int> keyPositions;  // start positions of the key items handed in
  int clefOffset;
  int direction;
  int oldKey;
  int newKey;
  int answer;
};

// A normal part that records what the score hands to it, then does what a
// normal part does.
class AnalysisRecordingPart : public qocPartNormal {
public:
  // Recorded as mode, semitones, fifths, kind. The tests compare whole rows, so a change of this
  // order has to be made in their expected vectors too.
  int keyTransposeValue(qocItemPartKey* keyItem, int mode, int semitones, int fifths,
                        int kindValue) override {
    derivations.push_back({mode, semitones, fifths, kindValue});
    return qocPartNormal::keyTransposeValue(keyItem, mode, semitones, fifths, kindValue);
  }
  int transposeItems(qocKeySegment& segment) override {
    // The inputs are copied before the normal operation runs, because the segment is passed by
    // reference and could be changed by it. The answer is 0 until that call returns.
    AnalysisSegmentCall call{segment.items.count(), {}, segment.clefOffset, segment.direction,
                             segment.oldKey, segment.newKey, 0};
    for (int i = 0; i < segment.items.count(); ++i) {
      if (segment.items.get(i)->typeCode == 58) call.keyPositions.push_back(segment.items.get(i)->startPos);
    }
    // The call is stored only once the answer is known, since push_back takes a copy.
    call.answer = qocPartNormal::transposeItems(segment);
    segments.push_back(call);
    return call.answer;
  }
  bool setKeyOfItems(qoPtrList<qocItem*> items, int key, int mode, int semitones,
                     int kindValue) override {
    // Unlike the rows of derivations, these begin with the key: key, mode, semitones, kind.
    keySettings.push_back({key, mode, semitones, kindValue});
    return qocPartNormal::setKeyOfItems(items, key, mode, semitones, kindValue);
  }
  std::vector<std::vector<int>> derivations;
  std::vector<AnalysisSegmentCall> segments;
  std::vector<std::vector<int>> keySettings;
};

class qocScoreAnalysisTest : public qocScoreTestEnv {
protected:
  // Makes an item that is in no bar yet. A failed creation is reported as a test failure and gives
  // null, which addNote and addKey pass on to their callers.
  qocItem* make(int code, int position, int row = 0) {
    qocItem* item = qocItemFactory::instance()->createByCode(code);
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->startPos = position;
    item->startRow = row;
    return item;
  }
  // A note (67) or rest (66) of the value, in a tuplet of div.
  qocItem* addNote(int part, int bar, int position, int value, int div = 1, int code = 67) {
    qocItem* note = make(code, position);
    if (!note) return nullptr;
    // The value is set before the tuplet, because a tuplet is dropped when the note would be drawn
    // shorter than a 64th, and that depends on the value.
    note->setParam(1, value);
    note->setParam(3, div);
    // The position is already set at this point, which the sorted insertion depends on.
    score->getPart(part)->bar(bar)->addItemSorted(note);
    return note;
  }
  // The key counts accidentals: positive for sharps, negative for flats, 0 for none.
  qocItemPartKey* addKey(int part, int bar, int position, int key) {
    qocItemPartKey* item = dynamic_cast<qocItemPartKey*>(make(58, position));
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->setParam(1, key);
    score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }
  // A recording part with a bar content per bar, appended as the last part.
  AnalysisRecordingPart* addRecordingPart() {
    AnalysisRecordingPart* part = new AnalysisRecordingPart();
    // The part gets its bar contents before it joins the score, so the score can ask it for any
    // bar it has.
    for (int b = 0; b < score->bars.count(); ++b) part->appendBar();
    score->parts.append(part);
    return part;
  }
  int partIndexOf(qocPart* part) { return score->partIndex(part); }
  std::vector<qocItemPartKey*> keysIn(int part, int bar) {
    std::vector<qocItemPartKey*> keys;
    qocPartBar* content = score->getPart(part)->bar(bar);
    for (int i = 0; i < content->items.count(); ++i) {
      if (content->items.get(i)->typeCode == 58)
        keys.push_back(dynamic_cast<qocItemPartKey*>(content->items.get(i)));
    }
    return keys;
  }
  // Looks for the whole line, so level, class and number must match exactly.
  bool logged(const std::string& line) {
    std::vector<std::string> lines = logMessages();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(qocScoreAnalysisTest, NoteValueIndexTable) {
  struct {
    int value, index;
  } cases[] = {{1, 0},  {2, 1},  {4, 2}, {8, 3},  {16, 4},  {32, 5},
               {64, 6}, {3, -1}, {0, -1}, {-4, -1}, {128, -1}, {12, -1}};
  // The index is the power of two: 8 is 2 to the 3rd, so 3. Anything that is not a power of two
  // from 1 to 64 gives -1, including 0, negative values, 12 and 128.
  for (const auto& c : cases) EXPECT_EQ(score->noteValueIndex(c.value), c.index) << c.value;
}

TEST_F(qocScoreAnalysisTest, ManyLargeTupletsCapTheResolutionWithinThirtyTwoBits) {
  ASSERT_TRUE(score->newDocument());
  // Whole notes: a tuplet drawn shorter than a sixty-fourth would be dropped.
  addNote(1, 2, 10, 1, 127);
  // The tuplet numbers used in this test are primes, so no two share a factor and the grid has to
  // grow by the full number with every new one.
  addNote(2, 2, 10, 1, 113);
  // Two large tuplets still fit: 256 x 127 x 113.
  EXPECT_EQ(score->barResolution(2), 256 * 127 * 113);
  EXPECT_FALSE(logged("E:qocScore:3001"));
  // A third passes the cap: the grid is capped and the cap logged.
  addNote(3, 2, 10, 1, 109);
  addNote(4, 2, 10, 1, 107);
  int capped = score->barResolution(2);
  // The cap is 256 x 32767, the largest multiple of 256 that can be multiplied by 4 x 64 without
  // passing INT_MAX: 8388352 x 256 = 2147418112.
  EXPECT_EQ(capped, 8388352);
  EXPECT_TRUE(logged("E:qocScore:3001"));
  // The longest bar (64/1) still counts its ticks in 32 bits.
  EXPECT_LE((long long)capped * 4 * 64, (long long)INT_MAX);
  EXPECT_EQ(capped % 256, 0);
  // barResolution only gives the number; this call writes it into the bar contents of the parts.
  EXPECT_TRUE(score->updateBarResolution(2));
  EXPECT_EQ(score->getPart(1)->bar(2)->resolution, capped);
}

TEST_F(qocScoreAnalysisTest, LongestBarDurationOverShownPartsWithAGrid) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(score->longestBarDuration(2), 0);
  // The lengths are set by hand instead of by a layout, so the sums are easy to follow: part 1 has
  // 10 + 20 = 30, part 2 has 40 and part 3 has 35.
  addNote(1, 2, 0, 4)->lengthNum = 10;
  addNote(1, 2, 20, 4)->lengthNum = 20;
  addNote(2, 2, 0, 2)->lengthNum = 40;
  addNote(3, 2, 0, 1)->lengthNum = 35;
  // Lengths are added up within a part and the largest sum is taken, so part 2 wins. Hiding it
  // leaves 35, and taking the grid from part 3 leaves the 30 of part 1.
  EXPECT_EQ(score->longestBarDuration(2), 40);
  score->getPart(2)->shown = 0;
  EXPECT_EQ(score->longestBarDuration(2), 35);
  score->getPart(3)->bar(2)->resolution = 0;
  EXPECT_EQ(score->longestBarDuration(2), 30);
  // A bar number past the end gives 0, the same as an empty bar.
  EXPECT_EQ(score->longestBarDuration(99), 0);
}

TEST_F(qocScoreAnalysisTest, FinestNoteValueTakesTheLargestProduct) {
  ASSERT_TRUE(score->newDocument());
  double value = 0;
  int division = 0;
  // Without notes the result is a whole note without a tuplet, a product of 1, which any real note
  // can match or beat.
  EXPECT_TRUE(score->finestNoteValue(value, division, 2));
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(division, 1);

  addNote(1, 2, 0, 8, 3);   // 24
  addNote(2, 2, 0, 16, 1);  // 16
  addNote(3, 2, 0, 12, 2);  // 24 as well: only a larger product replaces
  EXPECT_TRUE(score->finestNoteValue(value, division, 2));
  EXPECT_EQ(value, 8.0);
  EXPECT_EQ(division, 3);

  // Hidden parts and bars without a grid are left out.
  addNote(4, 2, 0, 64, 1);
  score->getPart(4)->shown = 0;
  // As products, 64 and 32 would both beat 24, so leaving either one in would change the result.
  addNote(2, 2, 10, 32, 1);
  score->getPart(2)->bar(2)->resolution = 0;
  EXPECT_TRUE(score->finestNoteValue(value, division, 2));
  EXPECT_EQ(value, 8.0);
  EXPECT_EQ(division, 3);
}

TEST_F(qocScoreAnalysisTest, CommonestNoteValue) {
  struct {
    const char* what;
    std::vector<int> values;  // parts 1 and 2 alternately
    double expected;
  } cases[] = {
      {"a bar without notes gives eighths", {}, 8.0},
      {"four quarters and four eighths: the tie keeps quarters", {4, 4, 4, 4, 8, 8, 8, 8}, 4.0},
      {"more sixteenths than halves", {2, 16, 16, 2, 16}, 16.0},
      {"other values are not counted", {3, 3, 3, 32}, 32.0},
  };
  for (const auto& c : cases) {
    // A new document for every case keeps the notes of one case out of the counts of the next.
    ASSERT_TRUE(score->newDocument());
    // The notes go to parts 1 and 2 in turn, so a right answer needs the counts of both parts
    // added together. In the tie, each value occurs four times and the longer one, 4, is kept.
    for (size_t i = 0; i < c.values.size(); ++i) addNote(1 + (int)(i % 2), 2, (int)i, c.values[i]);
    double value = 0;
    int division = 0;
    EXPECT_TRUE(score->commonestNoteValue(value, division, 2)) << c.what;
    EXPECT_EQ(value, c.expected) << c.what;
    EXPECT_EQ(division, 1) << c.what;
  }
}

TEST_F(qocScoreAnalysisTest, CommonestNoteValueCountsRestsAndHiddenPartsButNoBarWithoutGrid) {
  ASSERT_TRUE(score->newDocument());
  addNote(1, 2, 0, 2, 1, 66);
  addNote(1, 2, 10, 2, 1, 66);
  addNote(2, 2, 0, 4);
  // Hiding does not matter here, unlike in finestNoteValue: the two half rests of part 1 still
  // outnumber the one quarter of part 2.
  score->getPart(1)->shown = 0;
  double value = 0;
  int division = 0;
  EXPECT_TRUE(score->commonestNoteValue(value, division, 2));
  EXPECT_EQ(value, 2.0);
  // Without a grid the bar of part 1 drops out, and the single quarter of part 2 decides.
  score->getPart(1)->bar(2)->resolution = 0;
  EXPECT_TRUE(score->commonestNoteValue(value, division, 2));
  EXPECT_EQ(value, 4.0);
}

TEST_F(qocScoreAnalysisTest, CollectClefsAtGivesTheClefInForceForEachPart) {
  ASSERT_TRUE(score->newDocument());
  qocItem* bass = make(57, 10);
  // If the clef could not be made, the test has to stop here, as the next lines use it.
  ASSERT_NE(bass, nullptr);
  bass->setParam(1, 2);
  score->getPart(1)->bar(1)->addItemSorted(bass);
  qoPtrList<qocItem*> clefs;
  clefs.append(bass);  // emptied first
  EXPECT_TRUE(score->collectClefsAt(clefs, 2));
  ASSERT_EQ(clefs.count(), 5);
  // The list is indexed by part number, so part 0 keeps a place even though it has no clef;
  // leaving it out would move the others down by one.
  EXPECT_EQ(clefs.get(0), nullptr);
  EXPECT_EQ(clefs.get(1), bass);
  for (int p = 2; p < 5; ++p) {
    ASSERT_NE(clefs.get(p), nullptr) << p;
    // These parts have no later clef, so the one that opens bar 0 is still in force two bars on.
    EXPECT_EQ(clefs.get(p), score->getPart(p)->bar(0)->items.get(0)) << p;
  }
  // At the start of bar 1 the clef placed later in that bar is not yet in force.
  EXPECT_TRUE(score->collectClefsAt(clefs, 1));
  EXPECT_EQ(clefs.get(1), score->getPart(1)->bar(0)->items.get(0));
}

TEST_F(qocScoreAnalysisTest, FirstBarKeysAndTheFirstEnteredKey) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_FALSE(score->hasFirstBarKey());
  EXPECT_EQ(score->firstOrgKey(), 0);
  // A key after the first note of bar 1 is not a first-bar key.
  addNote(2, 1, 2, 4);
  addKey(2, 1, 10, 3);
  EXPECT_FALSE(score->hasFirstBarKey());
  EXPECT_EQ(score->firstOrgKey(), 0);

  // A key without accidentals is enough for hasFirstBarKey, yet firstOrgKey passes over it and
  // goes on to the next part.
  addKey(3, 1, 1, 0);
  EXPECT_TRUE(score->hasFirstBarKey());
  EXPECT_EQ(score->firstOrgKey(), 0);  // the first nonzero one counts
  qocItemPartKey* key = addKey(4, 1, 1, -3);
  EXPECT_EQ(score->firstOrgKey(), -3);
  // A drum part's key is not the score's key.
  qocPart* drums = score->createPart(3);
  ASSERT_NE(drums, nullptr);
  for (int b = 0; b < score->bars.count(); ++b) drums->appendBar();
  // Inserted at 1, the drum part comes before the other parts with keys, so its 5 would be found
  // first if it counted. Parts from the old number 1 on now stand one higher.
  score->parts.insert(1, drums);
  addKey(1, 1, 1, 5);
  EXPECT_EQ(score->firstOrgKey(), -3);
  // Only orgKey is changed, and the answer follows it, so the original key is what counts.
  key->orgKey = 2;
  EXPECT_EQ(score->firstOrgKey(), 2);
}

// An accidental takes 7 pixels; the pixels are divided by the unit, rounded up, and 2 units are
// added. Five flats at X 4 are 35 / 4, so 9, plus 2, which is 11. Four flats at X 7 divide evenly:
// 4 + 2 = 6.
TEST_F(qocScoreAnalysisTest, KeyColumnWidthInPositionUnitsRoundedUp) {
  struct {
    const char* what;
    int keyPart1, keyPart3, unitX, width;
  } cases[] = {
      {"four flats at X 4: 28 pixels, 7 units", -4, 0, 4, 9},
      {"no accidentals", 0, 0, 4, 2},
      {"the widest part wins, 35 pixels rounded up", 3, -5, 4, 11},
      {"exact at X 7", -4, 0, 7, 6},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(score->newDocument());
    // A 0 in the table means that no key item is placed, not a key without accidentals.
    if (c.keyPart1) addKey(1, 1, 1, c.keyPart1);
    if (c.keyPart3) addKey(3, 1, 1, c.keyPart3);
    EXPECT_EQ(score->keyColumnWidth(c.unitX), c.width) << c.what;
  }
  EXPECT_FALSE(logged("E:qocScore:3002"));
}

TEST_F(qocScoreAnalysisTest, KeyColumnWidthWithoutAHorizontalUnitDoesNotDivide) {
  ASSERT_TRUE(score->newDocument());
  addKey(1, 1, 1, -4);
  // With a unit of 0 or less only the 2 fixed units are left, although the part has four flats,
  // and the fault is logged.
  EXPECT_EQ(score->keyColumnWidth(0), 2);
  EXPECT_EQ(score->keyColumnWidth(-3), 2);
  EXPECT_TRUE(logged("E:qocScore:3002"));
}

TEST_F(qocScoreAnalysisTest, AlignFirstBarStartMakesRoomForTheKeyColumn) {
  struct {
    const char* what;
    int notePosition, width, shift;
  } cases[] = {
      {"items already after the column", 12, 9, 0},
      {"an item inside the column", 3, 9, 6},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(score->newDocument());
    qocItemPartKey* key = addKey(1, 1, 3, 2);
    qocItem* note = addNote(2, 1, c.notePosition, 4);
    // The shift is what the first item lacks to reach the column's end: 9 - 3 = 6, or 0 for an
    // item at 12. The key itself stands at 3 in both cases and does not ask for room.
    EXPECT_EQ(score->alignFirstBarStart(c.width), c.shift) << c.what;
    EXPECT_EQ(score->getBar(1)->length, 50 + c.shift) << c.what;
    EXPECT_EQ(note->startPos, c.notePosition + c.shift) << c.what;
    // The key stands at 1 even when nothing moved.
    EXPECT_EQ(key->startPos, 1) << c.what;
    // Only the first bar grows; the bar after it keeps its length.
    EXPECT_EQ(score->getBar(2)->length, 50) << c.what;
  }
}

TEST_F(qocScoreAnalysisTest, ShiftFirstBarNeedsASecondBar) {
  ASSERT_TRUE(score->newDocument());
  // This leaves bar 0 alone. With no bar 1 to move, shiftFirstBar answers false,
  // alignFirstBarStart reports no shift, and the length of bar 0 is untouched.
  EXPECT_TRUE(score->deleteBars(1, 5));
  ASSERT_EQ(score->bars.count(), 1);
  EXPECT_FALSE(score->shiftFirstBar(3));
  EXPECT_EQ(score->alignFirstBarStart(4), 0);
  EXPECT_EQ(score->getBar(0)->length, 8);
}

TEST_F(qocScoreAnalysisTest, ChordNamesInTheRangeAreTransposed) {
  ASSERT_TRUE(score->newDocument());
  qocItemChord* inside = dynamic_cast<qocItemChord*>(make(21, 0));
  qocItemChord* outside = dynamic_cast<qocItemChord*>(make(21, 0));
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(outside, nullptr);
  inside->root = 0;   // C
  outside->root = 0;
  score->getPart(0)->bar(2)->addItemSorted(inside);
  score->getPart(0)->bar(4)->addItemSorted(outside);
  EXPECT_TRUE(score->transposeChordNames(1, 3, 2, 0));
  // The root counts letter steps, not semitones: two semitones up from C is one step, so 1, and no
  // alteration is needed.
  EXPECT_EQ(inside->root, 1);  // D
  EXPECT_EQ(inside->rootAlt, 0);
  EXPECT_EQ(outside->root, 0);
  // A range beyond the bars is no fault.
  EXPECT_TRUE(score->transposeChordNames(-2, 40, 2, 0));
  EXPECT_EQ(outside->root, 1);
}

TEST_F(qocScoreAnalysisTest, TransposeRangeWithoutThePartAnswersFalse) {
  ASSERT_TRUE(score->newDocument());
  // Part 9 lies past the last part and -1 before the first; both are refused with false, and not
  // passed on to a part.
  EXPECT_FALSE(score->transposeRange(qocTransposeRange(9, 0, 5, 0, 2, 0, 1, 1, 4)));
  EXPECT_FALSE(score->transposeRange(qocTransposeRange(-1, 0, 5, 0, 2, 0, 1, 1, 4)));
}

TEST_F(qocScoreAnalysisTest, APartWithoutKeyItemsGetsOneAtPositionMinusOne) {
  ASSERT_TRUE(score->newDocument());
  AnalysisRecordingPart* part = addRecordingPart();
  int index = partIndexOf(part);
  qocItem* note = make(67, 2, 0);
  note->setParam(1, 4);
  part->bar(1)->addItemSorted(note);

  EXPECT_TRUE(score->transposeRange(qocTransposeRange(index, 0, 5, 0, 2, 0, 1, 1, 4)));
  // One segment, led by the made key at -1, from C up to D.
  ASSERT_EQ(part->segments.size(), 1u);
  EXPECT_EQ(part->segments[0].keyPositions, std::vector<int>{-1});
  // The made key counts as an item of the segment, next to the one note.
  EXPECT_EQ(part->segments[0].itemCount, 2);
  EXPECT_EQ(part->segments[0].oldKey, 0);
  EXPECT_EQ(part->segments[0].newKey, 2);
  EXPECT_EQ(part->segments[0].direction, 2);
  EXPECT_EQ(part->segments[0].clefOffset, 0);
  ASSERT_EQ(part->derivations.size(), 1u);
  EXPECT_EQ(part->derivations[0], (std::vector<int>{1, 2, 0, 0}));
  // The note moved one step up; the made key stays in bar 1 with its two
  // sharps, placed at 1, and bar 1 made room for them.
  EXPECT_EQ(note->startRow, -1);
  std::vector<qocItemPartKey*> keys = keysIn(index, 1);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]->key, 2);
  EXPECT_EQ(keys[0]->orgKey, 2);
  EXPECT_EQ(keys[0]->startPos, 1);
  EXPECT_EQ(score->keyColumnWidth(4), 6);  // 14 pixels: 4 units, plus 2
  // The column of 6 pushes the note from 2 to 6. The same shift of 4 takes the bar from 50 to 54.
  EXPECT_EQ(note->startPos, 6);
  EXPECT_EQ(score->getBar(1)->length, 54);
  EXPECT_EQ(part->bar(1)->items.get(0), keys[0]);
}

TEST_F(qocScoreAnalysisTest, TransposeRangeHandsOneSegmentPerKey) {
  ASSERT_TRUE(score->newDocument());
  AnalysisRecordingPart* part = addRecordingPart();
  int index = partIndexOf(part);
  qocItem* clef = make(57, 4, 1);
  clef->setParam(1, 1);
  part->bar(0)->addItemSorted(clef);
  qocItemPartKey* first = dynamic_cast<qocItemPartKey*>(make(58, 1));
  first->setParam(1, 1);  // G
  part->bar(1)->addItemSorted(first);
  part->bar(1)->addItemSorted(make(67, 10));
  qocItemPartKey* change = dynamic_cast<qocItemPartKey*>(make(58, 1));
  change->setParam(1, -1);  // F
  part->bar(3)->addItemSorted(change);
  part->bar(3)->addItemSorted(make(67, 10));

  EXPECT_TRUE(score->transposeRange(qocTransposeRange(index, 0, 5, 0, 2, 0, 1, 1, 4)));
  ASSERT_EQ(part->segments.size(), 2u);
  // The clef of bar 0 belongs to the first key's segment.
  EXPECT_EQ(part->segments[0].itemCount, 3);
  EXPECT_EQ(part->segments[0].oldKey, 1);
  // Two semitones up adds two fifths: G with one sharp becomes A with three, and below, F with one
  // flat becomes G with one sharp.
  EXPECT_EQ(part->segments[0].newKey, 3);
  EXPECT_EQ(part->segments[0].clefOffset, 0);
  EXPECT_EQ(part->segments[1].itemCount, 2);
  EXPECT_EQ(part->segments[1].oldKey, -1);
  EXPECT_EQ(part->segments[1].newKey, 1);
  // The clef offset the first segment ended with starts the second.
  EXPECT_EQ(part->segments[1].clefOffset, part->segments[0].answer);
  // The offset must not be 0, or the comparison before it would also hold if the second segment
  // simply started afresh.
  EXPECT_NE(part->segments[0].answer, 0);
  EXPECT_EQ(first->key, 3);
  EXPECT_EQ(first->orgKey, 3);
  EXPECT_EQ(change->key, 1);
  EXPECT_EQ(change->orgKey, 1);
  // No key item was made.
  EXPECT_EQ(keysIn(index, 1).size(), 1u);
}

TEST_F(qocScoreAnalysisTest, WithoutTheFlagOnlyTheKeysChange) {
  ASSERT_TRUE(score->newDocument());
  AnalysisRecordingPart* part = addRecordingPart();
  int index = partIndexOf(part);
  qocItem* note = make(67, 10, 3);
  part->bar(2)->addItemSorted(note);

  // The 0 before the last argument is the flag that leaves the notes alone: transposeItems is
  // never called, and the score goes through setKeyOfItems instead.
  EXPECT_TRUE(score->transposeRange(qocTransposeRange(index, 0, 5, 1, 2, 0, 1, 0, 4)));
  EXPECT_TRUE(part->segments.empty());
  ASSERT_EQ(part->keySettings.size(), 1u);
  EXPECT_EQ(part->keySettings[0], (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(note->startRow, 3);
  // Made when bar 1 had been walked without a key; kind 1 moves it by -2
  // semitones: two flats.
  std::vector<qocItemPartKey*> keys = keysIn(index, 1);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]->key, -2);
  EXPECT_EQ(keys[0]->orgKey, -2);
}

TEST_F(qocScoreAnalysisTest, PlaceholderKeysWithoutAccidentalsLeaveBarOne) {
  ASSERT_TRUE(score->newDocument());
  // Part 2 is not the transposed part, yet its key without accidentals goes too: the clearing of
  // bar 1 reaches beyond the part in the range.
  addKey(2, 1, 1, 0);
  qocItemPartKey* kept = addKey(3, 1, 1, -3);
  addNote(1, 1, 10, 4);
  // A transposition by octaves keeps part 1's made key at no accidentals.
  EXPECT_TRUE(score->transposeRange(qocTransposeRange(1, 0, 5, 0, 12, 0, 1, 1, 4)));
  EXPECT_TRUE(keysIn(1, 1).empty());
  EXPECT_TRUE(keysIn(2, 1).empty());
  ASSERT_EQ(keysIn(3, 1).size(), 1u);
  EXPECT_EQ(keysIn(3, 1)[0], kept);
  // The three flats that remain take 21 pixels: 21 / 4 rounds up to 6, plus 2 is 8.
  EXPECT_EQ(score->keyColumnWidth(4), 8);
  EXPECT_EQ(kept->startPos, 1);
}

TEST_F(qocScoreAnalysisTest, TransposeRangeOnAScoreOfOneBar) {
  ASSERT_TRUE(score->newDocument());
  ASSERT_TRUE(score->deleteBars(1, 5));
  ASSERT_EQ(score->bars.count(), 1);
  qocItem* note = addNote(1, 0, 10, 4);
  // The count is taken before the call, so a made key left behind in bar 0 would show up as one
  // item more.
  int before = score->getPart(1)->bar(0)->items.count();
  EXPECT_TRUE(score->transposeRange(qocTransposeRange(1, 0, 0, 0, 2, 0, 1, 1, 4)));
  // The made key governed the walk but has no bar 1 to go to.
  EXPECT_EQ(note->startRow, -1);
  EXPECT_EQ(score->getPart(1)->barCount(), 1);
  EXPECT_EQ(score->getPart(1)->bar(0)->items.count(), before);
  EXPECT_TRUE(keysIn(1, 0).empty());
}

TEST_F(qocScoreAnalysisTest, PushTransposedDisplayGivesThePartsTheFlag) {
  ASSERT_TRUE(score->newDocument());
  qocPart* part = score->getPart(1);
  part->setTransposition(-2);
  qocItemPartKey* own = dynamic_cast<qocItemPartKey*>(part->partKey);
  ASSERT_NE(own, nullptr);
  // Setting the flag on the score does not reach the parts by itself; the part's own key follows
  // only after pushTransposedDisplay.
  score->transposedDisplay = 0;
  EXPECT_TRUE(score->pushTransposedDisplay());
  EXPECT_EQ(own->key, 0);
  score->transposedDisplay = 1;
  EXPECT_TRUE(score->pushTransposedDisplay());
  EXPECT_EQ(own->key, qocTrans().transposeKey(0, 1, -2, -2, 0));
  // The expected key comes from qocTrans itself, so this also makes sure that it is a real change
  // and not 0 on both sides.
  EXPECT_NE(own->key, 0);
}

TEST_F(qocScoreAnalysisTest, SwitchTransposedDisplayTransposesOnlyTransposingParts) {
  ASSERT_TRUE(score->newDocument());
  AnalysisRecordingPart* transposing = addRecordingPart();
  transposing->setTransposition(-2);
  AnalysisRecordingPart* octave = addRecordingPart();
  // Twelve semitones leave the key as it is, so this part must not be touched although its
  // transposition is not 0.
  octave->setTransposition(12);
  qocItem* note = make(67, 10, 0);
  transposing->bar(2)->addItemSorted(note);
  octave->bar(2)->addItemSorted(make(67, 10, 0));

  EXPECT_TRUE(score->switchTransposedDisplay(4));
  // There with the interval in mode 1, back with its negation in mode 2.
  ASSERT_EQ(transposing->derivations.size(), 2u);
  EXPECT_EQ(transposing->derivations[0], (std::vector<int>{1, -2, 0, 0}));
  EXPECT_EQ(transposing->derivations[1], (std::vector<int>{2, 2, 0, 0}));
  ASSERT_EQ(transposing->segments.size(), 2u);
  // The directions are opposite, so the second segment takes back the move of the first.
  EXPECT_EQ(transposing->segments[0].direction, -2);
  EXPECT_EQ(transposing->segments[1].direction, 2);
  EXPECT_TRUE(octave->derivations.empty());
  EXPECT_TRUE(octave->segments.empty());
}

}  // namespace
