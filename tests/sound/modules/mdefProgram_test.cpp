/*
 * Checks programs, their keys and tones: default values, copying, identity, reading from text rows
 * and the entries made for a new item. Rows rely on earlier data: a program row looks up its group
 * by number and takes its kind from the list that holds the group, and a key row repeats that step
 * and then searches the programs by kind and three numbers. Groups and programs must therefore
 * exist before the key rows that refer to them. Keys belong to their program and are cloned with
 * it, while group, category and tone are shared pointers to objects kept elsewhere.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "mdefTone.h"
#include "qoPtrList.h"

namespace mdefProgramTest {

// Serves both a new program and a reset one, so the two states cannot drift apart. The program
// number defaults to 1, not 0, while the banks start at 0.
void expectDefaults(const mdefProgram& p) {
  EXPECT_EQ(p.number, 0);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.program, 1);
  EXPECT_EQ(p.bankMsb, 0);
  EXPECT_EQ(p.bankLsb, 0);
  EXPECT_STREQ(p.name.text(), "");
  EXPECT_EQ(p.group, nullptr);
  EXPECT_EQ(p.category, nullptr);
  EXPECT_EQ(p.tone, nullptr);
  EXPECT_EQ(p.flag, 0);
  EXPECT_EQ(p.keys.count(), 0);
}

TEST(mdefProgram, DefaultsValuesAndReset) {
  mdefProgram fresh;
  expectDefaults(fresh);

  mdefGroup group, category;
  mdefTone tone;
  mdefProgram drums(2, 17, 120, 3, "Jazz");
  EXPECT_EQ(drums.kind, 2);
  EXPECT_EQ(drums.program, 17);
  EXPECT_EQ(drums.bankMsb, 120);
  EXPECT_EQ(drums.bankLsb, 3);
  EXPECT_STREQ(drums.name.text(), "Jazz");
  EXPECT_EQ(drums.group, nullptr);

  // Every remaining field gets a value other than its default, so a reset that misses one is
  // caught. The group, category and tone are local objects, so reset may only drop the pointers
  // and must not delete them.
  drums.number = 9;
  drums.group = &group;
  drums.category = &category;
  drums.tone = &tone;
  drums.flag = 1;
  drums.keys.append(new mdefKey(36, "BD", "Kick"));
  drums.keys.append(new mdefKey(38, "SD", "Snare"));
  EXPECT_TRUE(drums.reset());
  expectDefaults(drums);
}

// Identity is the four numbers only: name, number, references and flag
// never make two programs different.
TEST(mdefProgram, IsSameComparesTheFourIdentityNumbers) {
  mdefGroup g1, g2;
  mdefTone t1, t2;
  mdefProgram a(1, 5, 8, 2, "Piano");
  a.number = 1;
  a.group = &g1;
  a.category = &g1;
  a.tone = &t1;
  a.flag = 0;
  mdefProgram b(1, 5, 8, 2, "Other name");
  b.number = 7;
  b.group = &g2;
  b.category = &g2;
  b.tone = &t2;
  b.flag = 1;
  EXPECT_TRUE(a.isSame(&b));
  EXPECT_TRUE(b.isSame(&a));
  // A null argument counts as different and is not dereferenced.
  EXPECT_FALSE(a.isSame(nullptr));

  // Each row changes exactly one of 1, 5, 8, 2, so leaving any of the four out of the comparison
  // makes a row fail. Kind is tried both above and below.
  const struct {
    int kind, program, msb, lsb;
  } differing[] = {{2, 5, 8, 2}, {0, 5, 8, 2}, {1, 6, 8, 2}, {1, 5, 9, 2}, {1, 5, 8, 3}};
  for (const auto& c : differing) {
    mdefProgram other(c.kind, c.program, c.msb, c.lsb, "Piano");
    EXPECT_FALSE(a.isSame(&other)) << c.kind << "/" << c.program << "/" << c.msb << "/" << c.lsb;
  }
}

// The null check has to come before the target is cleared, or a failed assign would already have
// lost the key.
TEST(mdefProgram, AssignNullChangesNothing) {
  mdefProgram p(2, 3, 4, 5, "Kit");
  p.keys.append(new mdefKey(36, "BD", "Kick"));
  EXPECT_FALSE(p.assign(nullptr));
  EXPECT_EQ(p.kind, 2);
  EXPECT_EQ(p.program, 3);
  EXPECT_STREQ(p.name.text(), "Kit");
  ASSERT_EQ(p.keys.count(), 1);
  EXPECT_EQ(p.keys.get(0)->note, 36);
}

// Text, numbers and flag are copied and the three references are shared, but each key is a new
// object. The source values all differ from the defaults, which makes a skipped field visible.
TEST(mdefProgram, AssignCopiesEveryFieldAndClonesTheKeys) {
  mdefGroup group, category;
  mdefTone tone;
  mdefProgram source(2, 9, 1, 2, "Room");
  source.number = 12;
  source.group = &group;
  source.category = &category;
  source.tone = &tone;
  source.flag = 1;
  source.keys.append(new mdefKey(40, "SD2", "Snare 2"));

  mdefProgram copy;
  // This leftover key must be replaced, not kept in front of the cloned ones.
  copy.keys.append(new mdefKey(1, "x", "left over"));
  ASSERT_TRUE(copy.assign(&source));
  EXPECT_EQ(copy.number, 12);
  EXPECT_TRUE(copy.isSame(&source));
  EXPECT_STREQ(copy.name.text(), "Room");
  EXPECT_EQ(copy.group, &group);
  EXPECT_EQ(copy.category, &category);
  EXPECT_EQ(copy.tone, &tone);
  EXPECT_EQ(copy.flag, 1);
  ASSERT_EQ(copy.keys.count(), 1);
  EXPECT_NE(copy.keys.get(0), source.keys.get(0));
  source.keys.get(0)->shortName = "changed";
  EXPECT_STREQ(copy.keys.get(0)->shortName.text(), "SD2");
}

// Groups 1 ("inst"), 2 ("drum") and 3 (neither), as the builder classes
// them, with a second group numbered 1 that lookups never reach.
class mdefProgramRows : public ::testing::Test {
protected:
  // The parser learns a group's kind from the list it is in: instGroups gives 1, drumGroups gives
  // 2, neither gives 0. The two lists hold the same pointers as groups, so membership is a matter
  // of address and not of number.
  mdefProgramRows() {
    piano = groups.appendNew(1, "PNO", "Piano");
    kits = groups.appendNew(2, "DRM", "Drums");
    other = groups.appendNew(3, "ETC", "Other");
    groups.appendNew(1, "DUP", "Second 1");
    instGroups.append(piano);
    drumGroups.append(kits);
  }
  // The parser only creates the program; appending it is a separate step, and key rows can find it
  // only once it is in programs.
  mdefProgram* program(const char* line) {
    mdefProgram* p = mdefProgram::fromSourceLine(line, groups, instGroups, drumGroups);
    return p ? programs.append(p) : nullptr;
  }
  // Unlike a program row, a key row is attached by the parser itself. The result points to the key
  // inside its program, or is null when no program matched.
  mdefKey* key(const char* line) {
    return mdefKey::appendSourceLine(line, programs, groups, instGroups, drumGroups);
  }
  mdefGroupList groups;
  mdefGroup* piano;
  mdefGroup* kits;
  mdefGroup* other;
  qoPtrList<mdefGroup*> instGroups;
  qoPtrList<mdefGroup*> drumGroups;
  mdefProgramList programs;
};

// Fields are group number, program, bankMsb, bankLsb and name. A group number that is not found
// gives kind 0 and a null group, yet the program is still made. An empty row also makes one, with
// program 0 from the missing field instead of the default 1.
TEST_F(mdefProgramRows, ProgramRowTakesItsGroupsKind) {
  const struct {
    const char* line;
    int kind;
    int group;  // index in groups; -1 none
    int program, msb, lsb;
    const char* name;
  } rows[] = {
      {"1\t1\t0\t0\tPiano 1", 1, 0, 1, 0, 0, "Piano 1"},
      {"2\t17\t120\t3\tJazz Kit", 2, 1, 17, 120, 3, "Jazz Kit"},
      {"3\t5\t1\t2\tBird", 0, 2, 5, 1, 2, "Bird"},
      {"9\t5\t1\t2\tNo group", 0, -1, 5, 1, 2, "No group"},
      // Runs of tabs separate like one.
      {"1\t\t2\t\t3\t4\tWide", 1, 0, 2, 3, 4, "Wide"},
      {"", 0, -1, 0, 0, 0, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    // Called directly and not through the helper, so each program is freed here and none collects
    // in the shared list.
    std::unique_ptr<mdefProgram> p(mdefProgram::fromSourceLine(r.line, groups, instGroups, drumGroups));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, r.kind);
    EXPECT_EQ(p->group, r.group < 0 ? nullptr : groups.get(r.group));
    EXPECT_EQ(p->program, r.program);
    EXPECT_EQ(p->bankMsb, r.msb);
    EXPECT_EQ(p->bankLsb, r.lsb);
    EXPECT_STREQ(p->name.text(), r.name);
    EXPECT_EQ(p->category, nullptr);
    EXPECT_EQ(p->tone, nullptr);
    EXPECT_EQ(p->number, 0);
  }
}

// A key row holds the group number, program, both banks, the note and a name. Only the kind
// derived from the group takes part in the search, not the group itself.
TEST_F(mdefProgramRows, KeyRowFindsItsProgramByGroupKindAndNumbers) {
  mdefProgram* standard = program("2\t1\t0\t0\tStandard");
  mdefProgram* pianoSameNumbers = program("1\t1\t0\t0\tPiano");
  // No group has the number 7, so this program gets kind 0. All three programs share 1/0/0 and
  // differ by kind alone.
  mdefProgram* orphan = program("7\t1\t0\t0\tOrphan");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(pianoSameNumbers, nullptr);
  ASSERT_NE(orphan, nullptr);

  mdefKey* kick = key("2\t1\t0\t0\t36\tKick");
  ASSERT_NE(kick, nullptr);
  EXPECT_EQ(standard->keys.get(0), kick);
  EXPECT_EQ(kick->note, 36);
  EXPECT_STREQ(kick->name.text(), "Kick");
  // The row has a single name field, which fills the short name too.
  EXPECT_STREQ(kick->shortName.text(), "Kick");

  // The "inst" group finds only the kind-1 program of those numbers.
  ASSERT_NE(key("1\t1\t0\t0\t60\tMiddle C"), nullptr);
  EXPECT_EQ(pianoSameNumbers->keys.count(), 1);
  EXPECT_EQ(standard->keys.count(), 1);

  // An unknown group number, like an unmarked group, is kind 0 and finds
  // the orphan program.
  ASSERT_NE(key("8\t1\t0\t0\t40\tClap"), nullptr);
  // Group 3 exists but is in neither list, so it gives kind 0 and reaches a program whose own
  // group pointer is null. Comparing groups instead of kinds would miss it.
  ASSERT_NE(key("3\t1\t0\t0\t41\tClap 2"), nullptr);
  EXPECT_EQ(orphan->keys.count(), 2);

  // No program of these numbers: the row adds nothing anywhere.
  const char* lost[] = {"2\t2\t0\t0\t38\tSnare", "2\t1\t1\t0\t38\tSnare", "2\t1\t0\t1\t38\tSnare",
                        "3\t2\t0\t0\t38\tSnare"};
  for (const char* line : lost) {
    EXPECT_EQ(key(line), nullptr) << line;
  }
  EXPECT_EQ(standard->keys.count(), 1);
  EXPECT_EQ(pianoSameNumbers->keys.count(), 1);
  EXPECT_EQ(orphan->keys.count(), 2);
}

// The selection contributes its kind only. Its 40, 3 and 4 are not taken over; program and banks
// start at 1, 0 and 0. With no selection the kind is 1, while a selection of kind 0 passes on that
// 0, so a null pointer and a zero kind have to be handled apart.
TEST(mdefProgram, NewProgramAsTheWindowMakesIt) {
  mdefGroup group, category;
  mdefTone tone;
  mdefProgram drum(2, 40, 3, 4, "Selected");
  mdefProgram none(0, 40, 3, 4, "Unknown group");
  const struct {
    const mdefProgram* selection;
    int kind;
  } cases[] = {{nullptr, 1}, {&drum, 2}, {&none, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<mdefProgram> p(mdefProgram::makeNew(c.selection, &group, &category, &tone, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, c.kind);
    EXPECT_EQ(p->program, 1);
    EXPECT_EQ(p->bankMsb, 0);
    EXPECT_EQ(p->bankLsb, 0);
    EXPECT_STREQ(p->name.text(), "新規");
    EXPECT_EQ(p->group, &group);
    EXPECT_EQ(p->category, &category);
    EXPECT_EQ(p->tone, &tone);
    EXPECT_EQ(p->flag, 1);
    EXPECT_EQ(p->keys.count(), 0);
  }
}

// The note is one above the highest in the program, and 0 when there are no keys.
TEST(mdefProgram, NewKeyFollowsTheHighestNote) {
  mdefProgram kit(2, 1, 0, 0, "Kit");
  mdefKey* first = kit.appendNewKey();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->note, 0);
  EXPECT_STREQ(first->name.text(), "新規");
  EXPECT_STREQ(first->shortName.text(), "NEW");

  // The highest note, not the last one, decides.
  kit.keys.append(new mdefKey(50, "TH", "Tom Hi"));
  kit.keys.append(new mdefKey(36, "BD", "Kick"));
  mdefKey* next = kit.appendNewKey();
  ASSERT_NE(next, nullptr);
  // The notes present are 0, 50 and 36, so the result is 50 + 1 = 51. The new key still goes to
  // the end, at index 3, since appending does not sort.
  EXPECT_EQ(next->note, 51);
  EXPECT_EQ(kit.keys.get(3), next);
}

TEST(mdefKey, CloneIsIndependent) {
  mdefKey source(42, "HH", "Hi-Hat");
  std::unique_ptr<mdefKey> copy(source.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->note, 42);
  EXPECT_STREQ(copy->shortName.text(), "HH");
  EXPECT_STREQ(copy->name.text(), "Hi-Hat");
  source.name = "changed";
  EXPECT_STREQ(copy->name.text(), "Hi-Hat");
}

// All four values are copied, and a later change to the source's id does not reach the copy.
TEST(mdefTone, ResetAndAssign) {
  mdefTone tone(2, "dr.std", "STD", "Standard");
  mdefTone copy;
  EXPECT_TRUE(copy.assign(tone));
  EXPECT_EQ(copy.kind, 2);
  EXPECT_STREQ(copy.id.text(), "dr.std");
  EXPECT_STREQ(copy.shortName.text(), "STD");
  EXPECT_STREQ(copy.name.text(), "Standard");
  tone.id = "changed";
  EXPECT_STREQ(copy.id.text(), "dr.std");

  EXPECT_TRUE(copy.reset());
  EXPECT_EQ(copy.kind, 0);
  EXPECT_STREQ(copy.id.text(), "");
  EXPECT_STREQ(copy.shortName.text(), "");
  EXPECT_STREQ(copy.name.text(), "");
}

// Fields are a kind word, an id, a short name and a name. Only the exact words "inst" and "drum"
// give 1 and 2; another word still makes a tone, of kind 0. One leading slash is enough to skip a
// row. A leading tab also rejects it, though runs of tabs between fields read as one.
TEST(mdefTone, SourceRows) {
  const struct {
    const char* line;
    bool made;
    int kind;
    const char* id;
    const char* shortName;
    const char* name;
  } rows[] = {
      {"inst\tpf.1\tPNO\tピアノ", true, 1, "pf.1", "PNO", "ピアノ"},
      {"drum\tdr.std\tSTD\tStandard", true, 2, "dr.std", "STD", "Standard"},
      {"sfx\tfx.1\tFX\tEffects", true, 0, "fx.1", "FX", "Effects"},
      {"INST\tpf.2\tPNO\tUpper case", true, 0, "pf.2", "PNO", "Upper case"},
      {"inst\t\tpf.3\tP3\tRun of tabs", true, 1, "pf.3", "P3", "Run of tabs"},
      {"inst", true, 1, "", "", ""},
      {"/inst\tpf.1\tPNO\tPiano", false, 0, "", "", ""},
      {"// comment", false, 0, "", "", ""},
      {"\tinst\tpf.1\tPNO\tPiano", false, 0, "", "", ""},
      {"", false, 0, "", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    std::unique_ptr<mdefTone> tone(mdefTone::fromSourceLine(r.line));
    // An assertion, not an expectation, so that a tone missing where one was expected ends the
    // test before its fields are read.
    ASSERT_EQ(tone != nullptr, r.made);
    // Rows that make no tone have nothing further to compare; their remaining columns are only
    // fillers.
    if (!tone) continue;
    EXPECT_EQ(tone->kind, r.kind);
    EXPECT_STREQ(tone->id.text(), r.id);
    EXPECT_STREQ(tone->shortName.text(), r.shortName);
    EXPECT_STREQ(tone->name.text(), r.name);
  }
  EXPECT_EQ(mdefTone::fromSourceLine(nullptr), nullptr);
}

// The id is left empty and the kind is 0, so a new tone counts as neither "inst" nor "drum" until
// both are set.
TEST(mdefTone, NewToneAsTheWindowMakesIt) {
  std::unique_ptr<mdefTone> tone(mdefTone::makeNew());
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->kind, 0);
  EXPECT_STREQ(tone->id.text(), "");
  EXPECT_STREQ(tone->shortName.text(), "NEW");
  EXPECT_STREQ(tone->name.text(), "新規");
}

}  // namespace mdefProgramTest
