/*
 * The tests feed small hand-built voices to qocRhythmTools and compare the lengths, onsets, tuplet
 * products and attachments it reports or writes back into the items. Heap items are owned by a
 * vector of unique_ptr, while the lists passed to the tools hold bare pointers, so the vector has
 * to outlive the calls. Layout leaves its results in lengthNum, lengthDen and onset, and
 * totalDuration is asked only after layoutRhythm has run on the same voice. The helpers fill the
 * fields directly, which lets a test set up values such as a tuplet of 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "qoPtrList.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemRest.h"
#include "qocItemSig.h"
#include "qocRhythmTools.h"

namespace {

// A note (67), rest (66) or other item whose parameter 3 is its tuplet.
class RhythmToolsItem : public qocItem {
public:
  // The type code is assigned in the body because it belongs to the base class and can't appear in
  // this initializer list.
  RhythmToolsItem(int code, int tuplet) : m_tuplet(tuplet) { typeCode = code; }
  int param(int number) const override { return number == 3 ? m_tuplet : 0; }

private:
  int m_tuplet;
};

// One voice and its expected product. A tuplet number counts once however often it occurs, so 3,
// 3, 5, 5 gives 3 x 5 = 15 and not 225.
struct RhythmToolsCase {
  const char* what;
  std::vector<std::pair<int, int>> items;  // type code, tuplet
  int product;
};

TEST(qocRhythmTools, TupletProductOfTheDistinctTuplets) {
  const RhythmToolsCase cases[] = {
      {"triplets and quintuplets", {{67, 3}, {67, 3}, {66, 5}, {67, 5}}, 15},
      {"two triplet groups", {{67, 3}, {67, 3}, {67, 1}, {67, 3}, {66, 3}}, 3},
      {"no tuplets", {{67, 1}, {66, 1}}, 1},
      {"an empty list", {}, 1},
      {"only notes and rests count", {{6, 3}, {57, 5}, {67, 7}}, 7},
      // 127 x 126 x 125 x 124 x 123 passes the int range: it stops at its end.
      {"large tuplets", {{67, 127}, {67, 126}, {67, 125}, {67, 124}, {67, 123}}, INT_MAX},
  };
  qocRhythmTools tools;
  for (const RhythmToolsCase& c : cases) {
    // Declared before the list, so the list with its bare pointers is destroyed first and the
    // items after it.
    std::vector<std::unique_ptr<RhythmToolsItem>> items;
    qoPtrList<qocItem*> list;
    for (const auto& i : c.items) {
      items.emplace_back(new RhythmToolsItem(i.first, i.second));
      list.append(items.back().get());
    }
    EXPECT_EQ(tools.tupletProduct(list), c.product) << c.what;
  }
}

// The first check needs a process in which nobody has created the service yet. A test that calls
// createGlobal must therefore also call destroyGlobal, as this one does at its end.
TEST(qocRhythmTools, OneProgramWideService) {
  EXPECT_EQ(qocRhythmTools::instance(), nullptr);
  ASSERT_TRUE(qocRhythmTools::createGlobal());
  EXPECT_NE(qocRhythmTools::instance(), nullptr);
  EXPECT_TRUE(qocRhythmTools::destroyGlobal());
  EXPECT_EQ(qocRhythmTools::instance(), nullptr);
}

}  // namespace

namespace {

// Builds a note with its fields set directly, without going through setParam, so the tuplet is
// stored as given. The note belongs to keep; the returned pointer is only for use while keep
// lives.
qocItemNote* rhythmNote(std::vector<std::unique_ptr<qocItem>>& keep, int pos, int row, int len,
                        int div = 1, int dot = 0) {
  qocItemNote* note = new qocItemNote();
  note->startPos = pos;
  note->startRow = row;
  note->len = (signed char)len;
  note->div = (signed char)div;
  note->dot = (signed char)dot;
  keep.emplace_back(note);
  return note;
}

// The counterpart of rhythmNote for rests. It takes no row and no dots, and the rest likewise
// belongs to keep.
qocItemRest* rhythmRest(std::vector<std::unique_ptr<qocItem>>& keep, int pos, int len, int div) {
  qocItemRest* rest = new qocItemRest();
  rest->startPos = pos;
  rest->len = (signed char)len;
  rest->div = (signed char)div;
  keep.emplace_back(rest);
  return rest;
}

// A note mark (an articulation) at a place.
class RhythmToolsMark : public qocItem {
public:
  // The marks are made on the stack and put into lists by address, so they have to outlive those
  // lists' use.
  RhythmToolsMark(int pos, int row) {
    typeCode = 20;
    startPos = pos;
    startRow = row;
  }
  bool isNoteMark() const override { return true; }
};

TEST(qocRhythmTools, TupletDisplayValue) {
  struct {
    int value, tuplet, shown;
  } cases[] = {
      {32, 3, 64}, {64, 3, 0}, {4, 1, 4},  {8, 9, 64},  {4, 3, 8},   {4, 2, 8},
      {4, 7, 16},  {1, 127, 64}, {2, 127, 0}, {4, 0, 4}, {4, -3, 4}, {100, 1, 100}, {100, 0, 0},
  };
  // The shown value is the value times the largest power of two not above the tuplet: 4 in 7 gives
  // 4 x 4 = 16, and 8 in 9 gives 8 x 8 = 64. A result past 64 reads 0, as for 2 in 127, where 2 x
  // 64 = 128. With a tuplet of 0 or less, a quarter stays 4.
  qocRhythmTools tools;
  for (const auto& c : cases)
    EXPECT_EQ(tools.tupletDisplayValue((signed char)c.value, (signed char)c.tuplet), c.shown)
        << c.value << " in " << c.tuplet;
}

TEST(qocRhythmTools, NotesAndRestsDrawTheDisplayValue) {
  // Given a quarter in a triplet and a 32nd in a triplet, both are drawn by
  // the same rule; a 64th in a triplet drops its tuplet.
  qocItemNote note;
  EXPECT_TRUE(note.setParam(3, 3));
  EXPECT_EQ(note.writtenValue, 8);
  qocItemRest rest;
  // The value goes in before the tuplet, so the tuplet is judged against a 64th: 64 x 2 = 128 is
  // past the shortest value and div falls back to 1.
  rest.setParam(1, 64);
  rest.setParam(3, 3);
  EXPECT_EQ(rest.div, 1);
}

TEST(qocRhythmTools, LayoutOfAChordAndAFollowingNote) {
  // Given a chord of a quarter and an eighth at one position and a quarter
  // after it, the second position starts after the eighth.
  std::vector<std::unique_ptr<qocItem>> keep;
  qocItemNote* quarter = rhythmNote(keep, 0, 0, 4);
  qocItemNote* eighth = rhythmNote(keep, 0, 2, 8);
  qocItemNote* after = rhythmNote(keep, 10, 0, 4);
  qoPtrList<qocItem*> voice;
  // The later note is appended first, so a right result shows that layout goes by startPos and not
  // by list order.
  voice.append(after);
  voice.append(quarter);
  voice.append(eighth);
  qocRhythmTools tools;
  // In ticks of a 1920 whole, the shortest item of the chord sets the step: 1920 / 8 = 240. The
  // last position adds its quarter of 480, which makes 720.
  EXPECT_EQ(tools.layoutRhythm(voice, 1920), 720);
  EXPECT_EQ(quarter->lengthNum, 480);
  EXPECT_EQ(quarter->lengthDen, 1920);
  EXPECT_EQ(eighth->lengthNum, 240);
  EXPECT_EQ(quarter->onset, 0);
  EXPECT_EQ(eighth->onset, 0);
  EXPECT_EQ(after->onset, 240);
  // The total adds up the lengths of the items and ignores that two of them sound together: 480 +
  // 240 + 480 = 1200, against 720 for the layout.
  EXPECT_EQ(tools.totalDuration(voice), 1200);
}

// The base length is 1920 / (len x div), and each dot adds half of the part before it. A dotted
// triplet quarter is 1920 / 12 = 160, plus 80, which is 240; a double-dotted quarter is 480 + 240
// + 120 = 840.
TEST(qocRhythmTools, LayoutLengths) {
  struct {
    const char* what;
    int len, div, dot, length;
  } cases[] = {
      {"quarter", 4, 1, 0, 480},         {"dotted quarter", 4, 1, 1, 720},
      {"double-dotted quarter", 4, 1, 2, 840}, {"triplet eighth", 8, 3, 0, 80},
      {"dotted triplet quarter", 4, 3, 1, 240},
  };
  qocRhythmTools tools;
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<qocItem>> keep;
    qoPtrList<qocItem*> voice;
    voice.append(rhythmNote(keep, 0, 0, c.len, c.div, c.dot));
    EXPECT_EQ(tools.layoutRhythm(voice, 1920), c.length) << c.what;
    EXPECT_EQ(voice.get(0)->lengthNum, c.length) << c.what;
  }
}

TEST(qocRhythmTools, AWholeRestDoesNotSetTheStep) {
  // A whole rest beside an eighth: the next position starts after the
  // eighth; a whole rest alone sets no step at all.
  std::vector<std::unique_ptr<qocItem>> keep;
  qocRhythmTools tools;
  qoPtrList<qocItem*> voice;
  voice.append(rhythmRest(keep, 0, 1, 1));
  voice.append(rhythmNote(keep, 0, 0, 8));
  qocItemNote* next = rhythmNote(keep, 5, 0, 4);
  voice.append(next);
  tools.layoutRhythm(voice, 1920);
  EXPECT_EQ(next->onset, 240);
  // The rest still gets its full length; it is only left out when the step is chosen.
  EXPECT_EQ(voice.get(0)->lengthNum, 1920);

  qoPtrList<qocItem*> alone;
  alone.append(rhythmRest(keep, 0, 1, 1));
  qocItemNote* later = rhythmNote(keep, 5, 0, 4);
  alone.append(later);
  // With the rest giving no step, the later quarter starts at 0 and the result is its own 480, not
  // 1920 + 480.
  EXPECT_EQ(tools.layoutRhythm(alone, 1920), 480);
  EXPECT_EQ(later->onset, 0);
}

TEST(qocRhythmTools, ARestOfTupletZeroCountsNothing) {
  // A hand-made rest with tuplet 0, and one with note value 0, are laid out
  // with length 0 and never divided by.
  std::vector<std::unique_ptr<qocItem>> keep;
  qocItemRest* zeroTuplet = rhythmRest(keep, 0, 4, 1);
  zeroTuplet->div = 0;
  qocItemRest* zeroValue = rhythmRest(keep, 5, 4, 1);
  zeroValue->len = 0;
  qocItemNote* note = rhythmNote(keep, 5, 0, 8);
  qoPtrList<qocItem*> voice;
  voice.append(zeroTuplet);
  voice.append(zeroValue);
  voice.append(note);
  qocRhythmTools tools;
  // Position 0 holds only the rest of length 0, so position 5 also starts at 0, and the eighth
  // there makes the whole 240.
  EXPECT_EQ(tools.layoutRhythm(voice, 1920), 240);
  EXPECT_EQ(zeroTuplet->lengthNum, 0);
  EXPECT_EQ(zeroTuplet->lengthDen, 1920);
  EXPECT_EQ(zeroValue->lengthNum, 0);
  EXPECT_EQ(note->onset, 0);
  int value = 0, tuplet = 0;
  // Both odd rests have a product of 0 (4 x 0 and 0 x 1), so the eighth wins with 8 x 1.
  EXPECT_TRUE(tools.largestDivision(value, tuplet, voice));
  EXPECT_EQ(value, 8);
  EXPECT_EQ(tuplet, 1);
}

TEST(qocRhythmTools, LargestDivision) {
  std::vector<std::unique_ptr<qocItem>> keep;
  qoPtrList<qocItem*> voice;
  voice.append(rhythmNote(keep, 0, 0, 8, 3));
  voice.append(rhythmNote(keep, 5, 0, 16));
  voice.append(rhythmRest(keep, 9, 4, 5));
  qocRhythmTools tools;
  int value = 0, tuplet = 0;
  // Items are ranked by value times tuplet: 8 x 3 = 24 beats 4 x 5 = 20 and 16 x 1 = 16, so the
  // finest plain value does not win here.
  EXPECT_TRUE(tools.largestDivision(value, tuplet, voice));
  EXPECT_EQ(value, 8);
  EXPECT_EQ(tuplet, 3);
  qoPtrList<qocItem*> none;
  // The outputs still hold 8 and 3 from the call above, so this shows that an empty list
  // overwrites them with 1 and 1.
  EXPECT_TRUE(tools.largestDivision(value, tuplet, none));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(tuplet, 1);
}

TEST(qocRhythmTools, NearestNoteByRow) {
  std::vector<std::unique_ptr<qocItem>> keep;
  qocItemNote* low = rhythmNote(keep, 0, -2, 4);
  qocItemNote* high = rhythmNote(keep, 0, 2, 4);
  qoPtrList<qocItem*> notes;
  // The note of row 2 goes in first, so the tie at row 0, two rows from either note, can't be
  // settled by list order.
  notes.append(high);
  notes.append(low);
  qocRhythmTools tools;
  RhythmToolsMark between(0, 0), nearHigh(0, 1), below(0, 5), above(0, -6);
  // Exactly between the two: the lower one (before it in row order).
  EXPECT_EQ(tools.nearestNote(notes, &between), low);
  EXPECT_EQ(tools.nearestNote(notes, &nearHigh), high);
  EXPECT_EQ(tools.nearestNote(notes, &below), high);
  EXPECT_EQ(tools.nearestNote(notes, &above), low);
  qoPtrList<qocItem*> empty;
  EXPECT_EQ(tools.nearestNote(empty, &between), nullptr);
  EXPECT_EQ(tools.nearestNote(notes, nullptr), nullptr);
}

TEST(qocRhythmTools, AttachMarksPerPosition) {
  // Marks take the nearest note of their own position; an old attachment
  // is dropped first.
  std::vector<std::unique_ptr<qocItem>> keep;
  qocItemNote* first = rhythmNote(keep, 0, 3, 4);
  qocItemNote* second = rhythmNote(keep, 10, -3, 4);
  // By row alone the marks would swap notes: row -5 is nearer to -3 than to 3, and row 4 is nearer
  // to 3. The position has to be matched before the rows are compared.
  RhythmToolsMark onFirst(0, -5), onSecond(10, 4), alone(20, 0);
  // No note stands at position 20, so this attachment must end as null instead of surviving the
  // call.
  alone.attachedNote = first;
  qoPtrList<qocItem*> items;
  items.append(&onSecond);
  items.append(second);
  items.append(&alone);
  items.append(&onFirst);
  items.append(first);
  qocRhythmTools tools;
  EXPECT_TRUE(tools.attachMarks(items));
  EXPECT_EQ(onFirst.attachedNote, first);
  EXPECT_EQ(onSecond.attachedNote, second);
  EXPECT_EQ(alone.attachedNote, nullptr);
  EXPECT_TRUE(tools.attachMarks(qoPtrList<qocItem*>()));
}

TEST(qocRhythmTools, ValueLists) {
  qoPtrList<int> values;
  values.append(3);
  values.append(5);
  values.append(3);
  qocRhythmTools tools;
  // The value 3 is in the list twice, and the index of its first place is given.
  EXPECT_EQ(tools.indexOfValue(values, 3), 0);
  EXPECT_EQ(tools.indexOfValue(values, 5), 1);
  EXPECT_EQ(tools.indexOfValue(values, 7), -1);
  EXPECT_TRUE(tools.containsValue(values, 5));
  EXPECT_FALSE(tools.containsValue(values, 7));
}

TEST(qocRhythmTools, DefaultSignatureIsAFourFourItem) {
  qocRhythmTools tools;
  EXPECT_EQ(tools.defaultSignature, nullptr);
  EXPECT_TRUE(tools.resetDefaultSignature());
  ASSERT_NE(tools.defaultSignature, nullptr);
  qocItem* first = tools.defaultSignature;
  EXPECT_EQ(first->typeCode, 6);
  qocItemSig* sig = static_cast<qocItemSig*>(first);
  EXPECT_EQ(sig->numerator, 4);
  EXPECT_EQ(sig->denominator, 4);
  // From here on the item is read through the member again and not through first, since the test
  // does not rely on the earlier item outliving a second reset.
  EXPECT_TRUE(tools.resetDefaultSignature());
  ASSERT_NE(tools.defaultSignature, nullptr);
  EXPECT_EQ(tools.defaultSignature->typeCode, 6);
}

}  // namespace
