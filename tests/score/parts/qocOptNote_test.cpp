#include <gtest/gtest.h>

#include "qocOptNote.h"

namespace {

TEST(qocOptNote, NewNoteIsUnsetWith69) {
  qocOptNote note;
  EXPECT_EQ(0, note.noteSet);
  EXPECT_EQ(69, note.note);
}

TEST(qocOptNote, SetClearAndTheClearingValue) {
  qocOptNote note;
  EXPECT_TRUE(note.set(40));
  EXPECT_EQ(1, note.noteSet);
  EXPECT_EQ(40, note.note);
  // 128 clears the flag and keeps the number.
  EXPECT_TRUE(note.set(128));
  EXPECT_EQ(0, note.noteSet);
  EXPECT_EQ(40, note.note);
  // No range check.
  note.set(200);
  EXPECT_EQ(1, note.noteSet);
  EXPECT_EQ(200, note.note);
  note.clear();
  EXPECT_EQ(0, note.noteSet);
  EXPECT_EQ(200, note.note);
}

TEST(qocOptNote, AssignCopiesFlagAndNote) {
  qocOptNote source;
  source.set(36);
  source.clear();
  qocOptNote copy;
  copy.set(50);
  copy.assign(source);
  EXPECT_EQ(0, copy.noteSet);
  EXPECT_EQ(36, copy.note);
}

}  // namespace
