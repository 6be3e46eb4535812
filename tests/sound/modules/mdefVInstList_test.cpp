// The virtual instrument and percussion maps: lookups by code and by
// program key, their sort orders, copies and the lines of their sources.
#include <gtest/gtest.h>

#include "mdefDef.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"

namespace mdefVInstListTest {

// The constructor takes code, kind, program, bank MSB and bank LSB. Both entries use program 1 in
// bank 0/0, one as kind 2 and one as kind 1. findByProgram therefore answers whichever was added
// first, while findByKey takes the kind as its first argument and tells them apart.
TEST(mdefVInstList, ProgramLookupIgnoresKindAndKeyLookupDoesNot) {
  mdefVInstList map;
  mdefVInst* drum = map.append(new mdefVInst(1, 2, 1, 0, 0));
  mdefVInst* inst = map.append(new mdefVInst(2, 1, 1, 0, 0));
  EXPECT_EQ(map.findByProgram(1, 0, 0), drum);
  EXPECT_EQ(map.findByKey(1, 1, 0, 0), inst);
  EXPECT_EQ(map.findByKey(2, 1, 0, 0), drum);
  EXPECT_EQ(map.findByKey(1, 1, 0, 1), nullptr);
  EXPECT_EQ(map.findByKind(1), inst);
  EXPECT_EQ(map.findByKind(0), nullptr);
  // Program and LSB match here, but no entry has bank MSB 1.
  EXPECT_EQ(map.findByProgram(1, 1, 0), nullptr);
}

TEST(mdefVInstList, SameCodeAnswersTheEarlierUntilSorted) {
  mdefVInstList map;
  map.append(new mdefVInst(5, 1, 1, 0, 0));
  mdefVInst* later = map.append(new mdefVInst(1, 1, 9, 0, 0));
  mdefVInst* bankLsb = map.append(new mdefVInst(1, 1, 3, 8, 2));
  mdefVInst* bankMsb = map.append(new mdefVInst(1, 1, 3, 8, 1));
  mdefVInst* smallest = map.append(new mdefVInst(1, 2, 3, 7, 9));
  EXPECT_EQ(map.findByNumber(1), later);
  EXPECT_EQ(map.findByNumber(4), nullptr);
  EXPECT_TRUE(map.sortItems());
  // Among the entries of code 1 the program decides first, then MSB, then LSB: 3/7/9, 3/8/1,
  // 3/8/2, 9/0/0. The kind does not come ahead of these, since the entry now in front is the only
  // one of kind 2.
  EXPECT_EQ(map.findByNumber(1), smallest);
  ASSERT_EQ(map.count(), 5);
  EXPECT_EQ(map.get(1), bankMsb);
  EXPECT_EQ(map.get(2), bankLsb);
  EXPECT_EQ(map.get(3), later);
  EXPECT_EQ(map.get(4)->code, 5);
}

TEST(mdefVInst, AssignFromNoneChangesNothing) {
  mdefVInst entry(3, 1, 4, 5, 6);
  // The false result is the only sign of a missing source; the entry keeps its values.
  EXPECT_FALSE(entry.assign(nullptr));
  EXPECT_EQ(entry.code, 3);
  EXPECT_EQ(entry.bankLsb, 6);
  mdefVInst other(7, 2, 8, 9, 10);
  EXPECT_TRUE(entry.assign(&other));
  EXPECT_EQ(entry.code, 7);
  EXPECT_EQ(entry.kind, 2);
  EXPECT_EQ(entry.program, 8);
  EXPECT_EQ(entry.bankMsb, 9);
  EXPECT_EQ(entry.bankLsb, 10);
}

// The list panel duplicates an entry by inserting a default one after it
// and assigning the chosen one to it.
TEST(mdefVInstList, DuplicateAsThePanelDoes) {
  mdefVInstList map;
  map.append(new mdefVInst(0, 1, 1, 0, 0));
  mdefVInst* chosen = map.append(new mdefVInst(33, 1, 34, 1, 2));
  map.append(new mdefVInst(0, 1, 1, 0, 0));
  // The chosen entry is at index 1, so the new one goes to index 2 and pushes the last entry to 3.
  mdefVInst* copy = map.insertAt(map.indexOf(chosen) + 1, new mdefVInst());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->assign(chosen));
  EXPECT_EQ(map.count(), 4);
  EXPECT_EQ(map.get(2), copy);
  // Both entries now have the same key, and the lookup answers the earlier one, which is still the
  // original.
  EXPECT_EQ(map.findByKey(1, 34, 1, 2), chosen);
  EXPECT_EQ(copy->code, 33);
}

TEST(mdefVPercList, LookupsTakeTheNote) {
  mdefVPercList map;
  mdefVPerc* snare = map.append(new mdefVPerc(168, 2, 1, 0, 0, 38));
  mdefVPerc* asInst = map.append(new mdefVPerc(169, 1, 1, 0, 0, 40));
  map.append(new mdefVPerc(170, 2, 1, 0, 0, 40));
  EXPECT_EQ(map.findByProgramNote(1, 0, 0, 38), snare);
  // Two entries share program 1, bank 0/0 and note 40. Without a kind the first one wins, although
  // it is of kind 1; asking for kind 2 below passes over it and reaches the third entry.
  EXPECT_EQ(map.findByProgramNote(1, 0, 0, 40), asInst);
  EXPECT_EQ(map.findByKeyNote(2, 1, 0, 0, 40), map.get(2));
  EXPECT_EQ(map.findByKeyNote(2, 1, 0, 0, 41), nullptr);
  EXPECT_EQ(map.findByNumber(169), asInst);
}

TEST(mdefVPercList, SortsByCodeThenNote) {
  mdefVPercList map;
  map.append(new mdefVPerc(170, 2, 1, 0, 0, 50));
  map.append(new mdefVPerc(168, 2, 9, 0, 0, 40));
  map.append(new mdefVPerc(168, 2, 1, 0, 0, 38));
  EXPECT_TRUE(map.sortItems());
  // Both entries of code 168 move ahead of 170, the one on note 38 first.
  EXPECT_EQ(map.get(0)->note, 38);
  EXPECT_EQ(map.get(1)->note, 40);
  EXPECT_EQ(map.get(2)->code, 170);
}

TEST(mdefVPercList, AssignHoldsIndependentClonesInOrder) {
  mdefVPercList source;
  source.append(new mdefVPerc(168, 2, 1, 0, 0, 38));
  source.append(new mdefVPerc(130, 2, 2, 3, 4, 36));
  mdefVPercList copy;
  // This entry must be gone after assign, which replaces the content instead of adding to it.
  copy.append(new mdefVPerc(200, 1, 1, 1, 1, 1));
  ASSERT_TRUE(copy.assign(source));
  ASSERT_EQ(copy.count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Code 168 stands before 130 in the source and must do so in the copy: assign keeps the order
    // and does not sort.
    const mdefVPerc* a = source.get(i);
    const mdefVPerc* b = copy.get(i);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->code, b->code);
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->program, b->program);
    EXPECT_EQ(a->bankMsb, b->bankMsb);
    EXPECT_EQ(a->bankLsb, b->bankLsb);
    EXPECT_EQ(a->note, b->note);
  }
  EXPECT_EQ(copy.findByNumber(200), nullptr);
  source.get(0)->note = 99;
  EXPECT_EQ(copy.get(0)->note, 38);
}

TEST(mdefVInstSource, LinesGiveEntries) {
  const struct {
    const char* line;
    int code, kind, program, msb, lsb;
  } cases[] = {
      {"1\tinst\t1\t0\t0", 1, 1, 1, 0, 0},
      {"130\tdrum\t17\t120\t3", 130, 2, 17, 120, 3},
      {"7\tsynth\t2\t1\t1", 7, 0, 2, 1, 1},
  };
  for (const auto& c : cases) {
    // The caller owns the entry. The word inst gives kind 1 and drum gives 2; an unknown word such
    // as synth still makes an entry, with kind 0.
    mdefVInst* e = mdefVInst::fromSourceLine(c.line);
    ASSERT_NE(e, nullptr) << c.line;
    EXPECT_EQ(e->code, c.code);
    EXPECT_EQ(e->kind, c.kind) << c.line;
    EXPECT_EQ(e->program, c.program);
    EXPECT_EQ(e->bankMsb, c.msb);
    EXPECT_EQ(e->bankLsb, c.lsb);
    delete e;
  }
  // Blank lines and comment lines give no entry, so a reader of source lines has to check for null
  // before appending.
  EXPECT_EQ(mdefVInst::fromSourceLine(""), nullptr);
  EXPECT_EQ(mdefVInst::fromSourceLine("// code\tkind"), nullptr);

  // A percussion line has the same five fields, followed by the note.
  mdefVPerc* p = mdefVPerc::fromSourceLine("168\tdrum\t1\t0\t0\t38");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->code, 168);
  EXPECT_EQ(p->kind, 2);
  EXPECT_EQ(p->note, 38);
  delete p;
  EXPECT_EQ(mdefVPerc::fromSourceLine("//"), nullptr);
}

TEST(mdefVInstList, DefinitionResetEmptiesBothMaps) {
  mdefDef def;
  def.virtualInsts.append(new mdefVInst(1, 1, 1, 0, 0));
  def.virtualPercs.append(new mdefVPerc(168, 2, 1, 0, 0, 38));
  // A definition is reused after reset, so entries of either map left behind would mix with the
  // next content.
  EXPECT_TRUE(def.reset());
  EXPECT_EQ(def.virtualInsts.count(), 0);
  EXPECT_EQ(def.virtualPercs.count(), 0);
}

}  // namespace mdefVInstListTest
