/*
 * Checks an optional note made of a flag and a number. Clearing, by clear() or by setting 128,
 * drops only the flag, so noteSet has to be read before note is used.
 */
#include <gtest/gtest.h>

#include "qocOptNote.h"

namespace {

TEST(qocOptNote, NewNoteIsUnsetWith69) {
  qocOptNote note;
  EXPECT_EQ(0, note.noteSet);
  EXPECT_EQ(69, note.note);
}

// One note walked through set and clear: 128 clears and keeps the number,
// any other value is stored unchecked.
TEST(qocOptNote, SetAndClearInTurn) {
  struct Row {
    const char* what;
    // Since -1 selects clear(), this table cannot try set(-1).
    int value;  // -1: clear
    int flag;
    int note;
  };
  const Row rows[] = {
      {"set 40", 40, 1, 40},
      {"128 clears and keeps 40", 128, 0, 40},
      {"128 again", 128, 0, 40},
      {"200 is stored unchecked", 200, 1, 200},
      {"clear keeps the number", -1, 0, 200},
      {"0 is a note", 0, 1, 0},
      {"negative is stored too", -5, 1, -5},
      {"127", 127, 1, 127},
  };
  qocOptNote note;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_TRUE(r.value == -1 ? note.clear() : note.set(r.value));
    EXPECT_EQ(r.flag, note.noteSet);
    EXPECT_EQ(r.note, note.note);
  }
}

TEST(qocOptNote, AssignCopiesFlagAndNote) {
  qocOptNote source;
  // Leaves the flag at 0 with 36 behind it, neither the default 69 nor the 50 in copy, so assign
  // must carry the number over even from an unset note.
  source.set(36);
  source.clear();
  qocOptNote copy;
  copy.set(50);
  EXPECT_TRUE(copy.assign(source));
  EXPECT_EQ(0, copy.noteSet);
  EXPECT_EQ(36, copy.note);
  source.set(90);
  copy.assign(source);
  EXPECT_EQ(1, copy.noteSet);
  EXPECT_EQ(90, copy.note);
}

}  // namespace
