#include <gtest/gtest.h>

#include "qocItem.h"
#include "qocTransNote.h"

namespace {

// An accidental that keeps its alteration as parameter 1.
class Accidental : public qocItem {
public:
  explicit Accidental(int row) {
    typeCode = 59;
    startRow = row;
  }
  bool setParam(int number, int value) override {
    if (number == 1) alteration = value;
    return true;
  }
  int param(int number) const override { return number == 1 ? alteration : 0; }
  int alteration = 0;
};

// Treble clef: C (the third space below the middle line) sits on row 6;
// F is row 3, B (the middle line) row 0.
const int kTrebleC = 6;

TEST(qocTransNote, KeyEffectOnTheStepOfTheRow) {
  Accidental f(3);
  qocTransNote note;
  note.refRow = kTrebleC;
  note.accidental = &f;
  EXPECT_EQ(note.keyEffect(1), 1);   // G major sharpens F
  EXPECT_EQ(note.keyEffect(0), 0);
  EXPECT_EQ(note.keyEffect(-1), 0);  // F major flattens B only
  Accidental b(0);
  note.accidental = &b;
  EXPECT_EQ(note.keyEffect(-1), -1);
  EXPECT_EQ(note.keyEffect(7), 1);  // B is the seventh sharp
  EXPECT_EQ(note.keyEffect(6), 0);
}

TEST(qocTransNote, RelativeAlterationTakesOffTheKey) {
  qocTransNote note;
  note.relativeAlter(2, kTrebleC, 3, 1);  // F sharp in D major: as the key has it
  EXPECT_EQ(note.relAlter, 0);
  note.relativeAlter(2, kTrebleC, 3, 0);  // F natural in D major
  EXPECT_EQ(note.relAlter, -1);
  note.relativeAlter(-3, kTrebleC, 2, 1);  // G sharp in E flat major
  EXPECT_EQ(note.relAlter, 1);
}

TEST(qocTransNote, RespellTable) {
  // Relative alteration t on F under keys that flatten, leave or raise it:
  // the alteration written; the first pass alone stays within -2..2.
  const struct {
    int key, relative, written, rowMove;
  } cases[] = {
      {0, 0, 0, 0},  {0, 1, 1, 0},   {0, -2, -2, 0}, {1, 1, 2, 0},  {1, -1, 0, 0},
      {-7, 1, 0, 0}, {-7, -1, -2, 0}, {0, 3, 1, -1},  // F triple sharp: G sharp
      {1, 2, 1, -1},                                  // F sharp + 2: G sharp
      {0, -3, -2, 1},                                 // F triple flat: E double flat
  };
  for (const auto& c : cases) {
    Accidental f(3);
    qocItem follower;
    follower.startRow = 3;
    qocTransNote note;
    note.refRow = kTrebleC;
    note.accidental = &f;
    note.followers.append(&follower);
    EXPECT_EQ(note.respell(c.key, c.relative), 0);
    EXPECT_EQ(f.alteration, c.written) << c.key << " " << c.relative;
    EXPECT_EQ(f.startRow, 3 + c.rowMove) << c.key << " " << c.relative;
    EXPECT_EQ(follower.startRow, f.startRow) << c.key << " " << c.relative;
  }
}

TEST(qocTransNote, RespellAcrossTheOctave) {
  // B triple sharp moves up to C (a semitone) and is written C double sharp.
  Accidental b(0);
  qocTransNote note;
  note.refRow = kTrebleC;
  note.accidental = &b;
  note.respell(0, 3);
  EXPECT_EQ(b.startRow, -1);
  EXPECT_EQ(b.alteration, 2);
  // C triple flat moves down to B and is written B double flat.
  Accidental c(-1);
  note.accidental = &c;
  note.respell(0, -3);
  EXPECT_EQ(c.startRow, 0);
  EXPECT_EQ(c.alteration, -2);
}

}  // namespace
