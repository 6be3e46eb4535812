#include "qocPartBarAux.h"

#include <gtest/gtest.h>

#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemPartKey.h"

namespace {

// The items a context refers to, owned here; kinds and keys set per case.
class StaffContextTest : public ::testing::Test {
 protected:
  // A clef of kind at row, a key of sharps (negative: flats), and an
  // octave line of count octaves above (side -1) or below (side 1) the
  // staff; side 0 for none.
  void place(int kind, int row, int sharps, int side = 0, int octaves = 1) {
    context.reset();
    clef.clefKind = kind;
    clef.startRow = row;
    context.takeItem(&clef);
    key.key = (signed char)sharps;
    context.takeItem(&key);
    if (side != 0) {
      line.startRow = side < 0 ? -8 : 8;
      line.octaves = (signed char)octaves;
      context.takeItem(&line);
    }
  }
  // An accidental of value at row, already written in the bar.
  void writeAccidental(int row, int value) {
    qocItemNoteKey* mark = &marks[markCount++];
    mark->startRow = row;
    mark->trans = value;
    context.addAccidental(mark);
  }

  qocPartBarAux context;
  qocItemClef clef;
  qocItemPartKey key;
  qocItemOct line;
  qocItemNoteKey marks[16];
  int markCount = 0;
};

TEST_F(StaffContextTest, NotesAndRows) {
  const struct {
    const char* what;
    int kind, clefRow, sharps, side, note, row, accidental;
    bool write;
  } cases[] = {
      {"treble C", 1, 0, 0, 0, 60, 6, 0, false},
      {"treble B on the middle line", 1, 0, 0, 0, 71, 0, 0, false},
      {"C sharp in C major", 1, 0, 0, 0, 61, 6, 1, true},
      {"F sharp in G major", 1, 0, 1, 0, 66, 3, 0, false},
      {"F natural in G major", 1, 0, 1, 0, 65, 3, 0, true},
      {"B sharp with seven sharps", 1, 0, 7, 0, 60, 7, 0, false},
      {"B natural with seven sharps", 1, 0, 7, 0, 59, 7, 0, true},
      {"B flat in F major", 1, 0, -1, 0, 70, 0, 0, false},
      {"B natural in F major", 1, 0, -1, 0, 71, 0, 0, true},
      {"C flat with seven flats", 1, 0, -7, 0, 59, 6, 0, false},
      {"C natural with seven flats", 1, 0, -7, 0, 60, 6, 0, true},
      {"F sharp in B flat major", 1, 0, -2, 0, 66, 3, 1, true},
      {"bass D on the middle line", 2, 0, 0, 0, 50, 0, 0, false},
      {"alto C on the middle line", 3, 0, 0, 0, 60, 0, 0, false},
      {"C clef one line lower", 3, 2, 0, 0, 60, 2, 0, false},
      {"treble clef row 2", 1, 2, 0, 0, 60, 8, 0, false},
      {"treble 8va", 5, 0, 0, 0, 72, 6, 0, false},
      {"treble 8vb", 6, 0, 0, 0, 48, 6, 0, false},
      {"bass 8va", 7, 0, 0, 0, 62, 0, 0, false},
      {"bass 8vb", 8, 0, 0, 0, 38, 0, 0, false},
      {"percussion", 4, 0, 0, 0, 60, 0, 0, false},
      {"octave line above", 1, 0, 0, -1, 72, 6, 0, false},
      {"octave line below", 1, 0, 0, 1, 48, 6, 0, false},
      // The clef's octave and the line's both count.
      {"treble 8vb under an octave line", 6, 0, 0, -1, 60, 6, 0, false},
      // Keys beyond seven read as seven.
      {"nine sharps", 1, 0, 9, 0, 60, 7, 0, false},
      {"twelve flats", 1, 0, -12, 0, 59, 6, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.kind, c.clefRow, c.sharps, c.side);
    int row = 99, accidental = 99;
    EXPECT_EQ(context.pitchToRow(row, accidental, c.note), c.write);
    EXPECT_EQ(row, c.row);
    if (c.write) {
      EXPECT_EQ(accidental, c.accidental);
    }
    // A note of the key is what its row stands for.
    if (!c.write) {
      EXPECT_EQ(context.rowToPitch(c.row), c.note);
    }
  }
}

TEST_F(StaffContextTest, RowsBackToNotes) {
  const struct {
    int kind, sharps, row, note;
  } cases[] = {
      {1, 0, 0, 71}, {1, 0, 6, 60}, {2, 0, 0, 50},  {1, 1, 3, 66},   {1, 7, 7, 60},
      {1, -7, 6, 59}, {1, -7, -1, 71}, {0, 0, 0, 60}, {1, 0, 13, 48}, {1, 0, -7, 83},
  };
  for (const auto& c : cases) {
    place(c.kind, 0, c.sharps);
    EXPECT_EQ(context.rowToPitch(c.row), c.note) << c.kind << " " << c.sharps << " " << c.row;
  }
}

// Every row of every clef, key and octave line names a note that is
// written on that same row again, with nothing to write.
TEST_F(StaffContextTest, EveryRowRoundTrips) {
  for (int kind = 0; kind <= 8; ++kind)
    for (int clefRow : {-2, 0, 3})
      for (int sharps = -8; sharps <= 8; ++sharps)
        for (int side : {0, -1, 1}) {
          place(kind, clefRow, sharps, side, 2);
          for (int r = -24; r <= 24; ++r) {
            int note = context.rowToPitch(r);
            if (note < 0 || note > 127) continue;
            int row = 99, accidental = 99;
            EXPECT_FALSE(context.pitchToRow(row, accidental, note));
            ASSERT_EQ(row, r) << "kind " << kind << " clef row " << clefRow << " key " << sharps
                              << " side " << side << " note " << note;
          }
        }
}

TEST_F(StaffContextTest, AccidentalsAlreadyInTheBar) {
  place(1, 0, 0);
  int row = 0, accidental = 0;
  writeAccidental(6, 1);
  EXPECT_FALSE(context.pitchToRow(row, accidental, 61));  // the sharp holds
  EXPECT_TRUE(context.pitchToRow(row, accidental, 60));
  EXPECT_EQ(row, 6);
  EXPECT_EQ(accidental, 0);
  writeAccidental(6, 0);  // a natural replaces the sharp
  EXPECT_EQ(context.accidentals.count(), 1);
  EXPECT_FALSE(context.pitchToRow(row, accidental, 60));
  EXPECT_TRUE(context.pitchToRow(row, accidental, 61));
  EXPECT_EQ(accidental, 1);

  // G major after a natural on its F: the F sharp needs its sharp again.
  place(1, 0, 1);
  context.clearAccidentals();
  writeAccidental(3, 0);
  EXPECT_TRUE(context.pitchToRow(row, accidental, 66));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(accidental, 1);
  EXPECT_FALSE(context.pitchToRow(row, accidental, 65));
}

// After a natural on their row, the key's B sharp, E sharp, C flat and
// F flat are written with their own alteration, not as naturals.
TEST_F(StaffContextTest, KeySpellingsOnAWhiteKeyGetTheirAlterationBack) {
  const struct {
    const char* what;
    int sharps, note, row, accidental;
  } cases[] = {
      {"B sharp", 7, 60, 7, 1},
      {"E sharp", 6, 65, 4, 1},
      {"C flat", -7, 59, 6, -1},
      {"F flat", -7, 64, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(1, 0, c.sharps);
    context.clearAccidentals();
    writeAccidental(c.row, 0);
    int row = 0, accidental = 0;
    EXPECT_TRUE(context.pitchToRow(row, accidental, c.note));
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(accidental, c.accidental);
    writeAccidental(c.row, c.accidental);
    EXPECT_FALSE(context.pitchToRow(row, accidental, c.note));
  }
}

TEST_F(StaffContextTest, NotesOutsideTheMidiRange) {
  place(1, 0, 7);
  writeAccidental(0, 1);
  for (int note : {-1, -12, -13, 128, 1000}) {
    int row = 5, accidental = 5;
    EXPECT_FALSE(context.pitchToRow(row, accidental, note)) << note;
    EXPECT_EQ(row, 0) << note;
    EXPECT_EQ(accidental, 0) << note;
  }
  // The ends of the range are notes like any other.
  place(1, 0, 0);
  int row = 5, accidental = 5;
  EXPECT_FALSE(context.pitchToRow(row, accidental, 0));
  EXPECT_EQ(row, 41);
  EXPECT_FALSE(context.pitchToRow(row, accidental, 127));
  EXPECT_EQ(row, -33);
}

TEST_F(StaffContextTest, ItemsTakenByType) {
  qocPartBarAux fresh;
  EXPECT_EQ(fresh.clefKind(), 0);
  EXPECT_EQ(fresh.clefRow(), 0);
  EXPECT_EQ(fresh.clefItem, nullptr);

  qocItem trans;
  trans.typeCode = 22;
  qocItem note;
  note.typeCode = 67;
  EXPECT_TRUE(context.takeItem(&trans));
  EXPECT_TRUE(context.takeItem(&note));
  EXPECT_TRUE(context.takeItem(nullptr));
  clef.clefKind = 2;
  clef.startRow = -1;
  context.takeItem(&clef);
  context.takeItem(&key);
  line.range = 1;
  context.takeItem(&line);
  EXPECT_EQ(context.transItem, &trans);
  EXPECT_EQ(context.clefItem, &clef);
  EXPECT_EQ(context.keyItem, &key);
  EXPECT_EQ(context.octaveItem, &line);
  EXPECT_EQ(context.clefKind(), 2);
  EXPECT_EQ(context.clefRow(), -1);

  // The end piece of a line ends the line in force.
  qocItemOct end;
  end.range = 2;
  context.takeItem(&end);
  EXPECT_EQ(context.octaveItem, nullptr);
  qocItemOct whole;
  whole.range = 3;
  context.takeItem(&whole);
  EXPECT_EQ(context.octaveItem, &whole);

  // Accidentals are not taken as items.
  qocItemNoteKey mark;
  context.takeItem(&mark);
  EXPECT_EQ(context.accidentals.count(), 0);

  EXPECT_TRUE(context.reset());
  EXPECT_EQ(context.transItem, nullptr);
  EXPECT_EQ(context.clefItem, nullptr);
  EXPECT_EQ(context.keyItem, nullptr);
  EXPECT_EQ(context.octaveItem, nullptr);
}

TEST_F(StaffContextTest, AccidentalListKeepsOnePerRow) {
  writeAccidental(2, 1);
  writeAccidental(-3, -1);
  writeAccidental(2, -2);
  ASSERT_EQ(context.accidentals.count(), 2);
  EXPECT_EQ(context.accidentalAt(2), &marks[2]);
  EXPECT_EQ(context.accidentalAt(-3), &marks[1]);
  EXPECT_EQ(context.accidentalAt(0), nullptr);
  qocItem other;
  other.typeCode = 67;
  context.addAccidental(&other);
  context.addAccidental(nullptr);
  EXPECT_EQ(context.accidentals.count(), 2);

  qocPartBarAux copy;
  copy.copyFrom(context);
  EXPECT_EQ(copy.accidentalAt(2), &marks[2]);
  EXPECT_TRUE(context.removeAccidentalsAt(2));
  EXPECT_EQ(context.accidentalAt(2), nullptr);
  EXPECT_EQ(copy.accidentalAt(2), &marks[2]);  // the copy has its own list
  EXPECT_TRUE(context.clearAccidentals());
  EXPECT_EQ(context.accidentals.count(), 0);
  EXPECT_EQ(copy.accidentals.count(), 2);
}

TEST_F(StaffContextTest, StaffRange) {
  int top = 0, bottom = 0;
  EXPECT_TRUE(context.staffRange(top, bottom, 0, 0));
  EXPECT_EQ(top, -6);
  EXPECT_EQ(bottom, 6);
  context.staffRange(top, bottom, 2, 1);
  EXPECT_EQ(top, -10);
  EXPECT_EQ(bottom, 8);
}

}  // namespace
