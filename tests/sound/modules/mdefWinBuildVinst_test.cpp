#include <gtest/gtest.h>

#include <string>

#include "mdefTestUtil.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildVinstTest {

// Given "vinst.txt" rows of every number range, comments, blank and
// indented rows, each row that is not a comment makes one entry in file
// order, its number turned into the program's instrument code.
TEST(mdefWinBuildVinst, InstrumentRowsMapThroughTheNumbering) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("vinst.txt"),
                "1\tinst\t0\t0\t1\n"
                "/ a comment\n"
                "\t\t// an indented comment\n"
                "\n"
                "128\tinst\t0\t1\t2\n"
                "129\tinst\n"
                "200\tdrum\t1\n"
                "201\tdrum\t0\t0\t1\n"
                "1000\tdrum\n"
                "1127\tDrum\t5\t6\t7\n"
                "1/2\tinst\t9\n"
                "\t\t64\t\tinst\t\t3\t4\t5\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readVinst(folder.file("vinst.txt").c_str()));
  struct Row {
    int code, kind, program, msb, lsb;
  } rows[] = {{1, 1, 0, 0, 1},   {128, 1, 0, 1, 2},   {0, 1, 0, 0, 0},   {0, 2, 1, 0, 0},
              {129, 2, 0, 0, 1}, {130, 2, 0, 0, 0},   {257, 0, 5, 6, 7}, {1, 1, 9, 0, 0},
              {64, 1, 3, 4, 5}};
  ASSERT_EQ(b.definition.virtualInsts.count(), (int)(sizeof(rows) / sizeof(rows[0])));
  for (int i = 0; i < b.definition.virtualInsts.count(); ++i) {
    const mdefVInst* e = b.definition.virtualInsts.get(i);
    const Row& r = rows[i];
    EXPECT_EQ(e->code, r.code) << i;
    EXPECT_EQ(e->kind, r.kind) << i;
    EXPECT_EQ(e->program, r.program) << i;
    EXPECT_EQ(e->bankMsb, r.msb) << i;
    EXPECT_EQ(e->bankLsb, r.lsb) << i;
  }
}

// Drum numbers 1000 + key: keys 27 to 88 have codes of their own, the
// other keys share 130, and a number outside 1000..1127 gives 0.
TEST(mdefWinBuildVinst, PercussionRowsMapKeysToCodes) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("vperc.txt"),
                "1036\tdrum\t0\t0\t1\t36\n"
                "1000\tdrum\n"
                "1026\tdrum\n"
                "1027\tdrum\n"
                "1088\tdrum\n"
                "1089\tdrum\n"
                "1127\tdrum\n"
                "36\tinst\t1\t2\t3\t4\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readVperc(folder.file("vperc.txt").c_str()));
  const int codes[] = {140, 130, 130, 131, 192, 130, 130, 0};
  ASSERT_EQ(b.definition.virtualPercs.count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.definition.virtualPercs.get(i)->code, codes[i]) << i;
  const mdefVPerc* first = b.definition.virtualPercs.get(0);
  EXPECT_EQ(first->kind, 2);
  EXPECT_EQ(first->bankLsb, 1);
  EXPECT_EQ(first->note, 36);
  const mdefVPerc* last = b.definition.virtualPercs.get(7);
  EXPECT_EQ(last->kind, 1);
  EXPECT_EQ(last->program, 1);
  EXPECT_EQ(last->bankMsb, 2);
  EXPECT_EQ(last->bankLsb, 3);
  EXPECT_EQ(last->note, 4);
}

// Both files are optional: the step answers true without either, and a
// missing "vinst.txt" does not keep "vperc.txt" from being read.
TEST(mdefWinBuildVinst, EitherFileMayBeMissing) {
  mdefTestFolder folder;
  mdefWinBuild b;
  EXPECT_TRUE(b.readVirtualInsts(folder.path.c_str()));
  EXPECT_EQ(b.definition.virtualInsts.count(), 0);
  EXPECT_EQ(b.definition.virtualPercs.count(), 0);
  mdefWriteText(folder.file("vperc.txt"), "1040\tdrum\t0\t0\t0\t40\n");
  EXPECT_TRUE(b.readVirtualInsts(folder.path.c_str()));
  EXPECT_EQ(b.definition.virtualInsts.count(), 0);
  ASSERT_EQ(b.definition.virtualPercs.count(), 1);
  EXPECT_EQ(b.definition.virtualPercs.get(0)->code, 144);
}

TEST(mdefWinBuildVinst, KindWordsAreWholeAndCaseSensitive) {
  mdefWinBuild b;
  const struct {
    const char* word;
    int kind;
  } cases[] = {{"inst", 1}, {"drum", 2}, {"Inst", 0}, {"DRUM", 0}, {"", 0}, {"insts", 0}, {"-", 0}};
  for (const auto& c : cases) EXPECT_EQ(b.instKindCode(c.word), c.kind) << c.word;
}

}  // namespace mdefWinBuildVinstTest
