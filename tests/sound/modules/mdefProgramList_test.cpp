// The program list and a program's key list: order, lookups and views.
#include "mdefProgramList.h"

#include <gtest/gtest.h>

#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "mdefProgram.h"

namespace {

// The order is kind, program, bankMsb, bankLsb and then name. "earlier" comes first since program
// 4 is below 5, whatever its banks. "low bank" follows because -1 sorts below 0 as a signed
// number, even with its higher bankLsb of 3. The last tie, on 1/5/0/1, is broken by bytes: "B",
// its extension "Ba", then "b", as capitals have lower codes.
TEST(mdefProgramList, SortsByIdentityThenNameBytes) {
  mdefProgramList list;
  list.append(new mdefProgram(2, 1, 0, 0, "Kit"));
  list.append(new mdefProgram(1, 5, 0, 1, "b"));
  list.append(new mdefProgram(1, 5, 0, 0, "piano"));
  list.append(new mdefProgram(1, 5, 0, 1, "B"));
  list.append(new mdefProgram(1, 5, -1, 3, "low bank"));
  list.append(new mdefProgram(1, 4, 9, 9, "earlier"));
  list.append(new mdefProgram(1, 5, 0, 1, "Ba"));
  EXPECT_TRUE(list.sortItems());
  const char* expected[] = {"earlier", "low bank", "piano", "B", "Ba", "b", "Kit"};
  // The count is asserted before the loop, which dereferences seven entries.
  ASSERT_EQ(list.count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(list.get(i)->name.text(), expected[i]) << i;
}

// Neither search needs a sorted list or unique entries. Both walk in list order, so the position
// decides between duplicates.
TEST(mdefProgramList, FindsByKeyAndByCategoryTheFirstMatch) {
  mdefGroup strings, brass;
  mdefProgramList list;
  mdefProgram* a = list.append(new mdefProgram(1, 49, 0, 0, "Strings"));
  mdefProgram* b = list.append(new mdefProgram(1, 49, 8, 0, "Strings 2"));
  // Has the same four numbers as the first program, so findByKey can never return it; it is
  // reachable by category only.
  mdefProgram* c = list.append(new mdefProgram(1, 49, 0, 0, "Same again"));
  mdefProgram* d = list.append(new mdefProgram(2, 49, 0, 0, "Kit"));
  a->category = &strings;
  a->number = 1;
  b->category = &strings;
  b->number = 2;
  c->category = &brass;
  c->number = 1;

  // Each of the three misses differs from an existing program in one number: 1 for bankLsb, 0 for
  // kind and 48 for program.
  const struct {
    int kind, program, msb, lsb;
    mdefProgram* found;
  } keys[] = {{1, 49, 0, 0, a}, {1, 49, 8, 0, b}, {2, 49, 0, 0, d},
              {1, 49, 0, 1, nullptr}, {0, 49, 0, 0, nullptr}, {1, 48, 0, 0, nullptr}};
  for (const auto& k : keys)
    EXPECT_EQ(list.findByKey(k.kind, k.program, k.msb, k.lsb), k.found)
        << k.kind << " " << k.program << " " << k.msb << " " << k.lsb;

  EXPECT_EQ(list.findByCategory(&strings, 1), a);
  EXPECT_EQ(list.findByCategory(&strings, 2), b);
  EXPECT_EQ(list.findByCategory(&brass, 1), c);
  EXPECT_EQ(list.findByCategory(&brass, 2), nullptr);
  // d has no category and number 0.
  EXPECT_EQ(list.findByCategory(nullptr, 0), d);
}

TEST(mdefProgramList, CollectGroupReplacesTheTargetInListOrder) {
  mdefGroup piano, organ, empty;
  mdefProgramList list;
  mdefProgram* p1 = list.append(new mdefProgram(1, 1, 0, 0, "P1"));
  mdefProgram* o1 = list.append(new mdefProgram(1, 17, 0, 0, "O1"));
  mdefProgram* p2 = list.append(new mdefProgram(1, 2, 0, 0, "P2"));
  p1->group = &piano;
  o1->group = &organ;
  p2->group = &piano;

  // The view starts with a program of another group, so a collect that only appended would give
  // three entries instead of two.
  qoPtrList<mdefProgram*> view;
  view.append(o1);
  EXPECT_TRUE(list.collectGroup(view, &piano));
  ASSERT_EQ(view.count(), 2);
  EXPECT_EQ(view.get(0), p1);
  EXPECT_EQ(view.get(1), p2);

  // A group no program has leaves the view empty, its contents gone.
  EXPECT_TRUE(list.collectGroup(view, &empty));
  EXPECT_EQ(view.count(), 0);
  // The view owns nothing: the programs are still the list's.
  EXPECT_EQ(list.count(), 3);
  EXPECT_STREQ(list.get(0)->name.text(), "P1");
}

// The result is the highest note plus one, with -1 as the starting maximum. An empty list gives 0,
// and a lone -7 also gives 0 rather than -6. With 36 followed by 35 the answer is 37, so the last
// key appended does not matter.
TEST(mdefKeyList, NextNumberCountsFromMinusOne) {
  mdefKeyList keys;
  EXPECT_EQ(keys.nextNumber(), 0);
  keys.append(new mdefKey(-7, "", ""));
  EXPECT_EQ(keys.nextNumber(), 0);
  keys.append(new mdefKey(36, "", ""));
  keys.append(new mdefKey(35, "", ""));
  EXPECT_EQ(keys.nextNumber(), 37);
}

TEST(mdefKeyList, SortsByNoteThenNameAndFindsTheFirstOfANote) {
  mdefKeyList keys;
  mdefKey* snare = keys.append(new mdefKey(38, "SD", "snare"));
  keys.append(new mdefKey(36, "BD", "Kick"));
  keys.append(new mdefKey(38, "SD2", "Snare"));
  keys.append(new mdefKey(36, "BD2", "Kick 2"));
  // Looked up before sorting, when "snare" is the first key with note 38. After the sort "Snare"
  // stands ahead of it, so the same search would give another key.
  EXPECT_EQ(keys.findByNumber(38), snare);
  EXPECT_EQ(keys.findByNumber(37), nullptr);
  EXPECT_TRUE(keys.sortItems());
  const char* names[] = {"Kick", "Kick 2", "Snare", "snare"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(keys.get(i)->name.text(), names[i]) << i;
}

// Assigning shares the group and category pointers but clones the keys, so both programs can be
// destroyed without owning a key in common.
TEST(mdefKeyList, ProgramCopyOwnsItsOwnKeys) {
  mdefGroup group, category;
  mdefProgram drums(2, 1, 0, 0, "Standard");
  drums.group = &group;
  drums.category = &category;
  drums.number = 4;
  drums.flag = 1;
  drums.keys.append(new mdefKey(36, "BD", "Kick"));
  drums.keys.append(new mdefKey(38, "SD", "Snare"));

  mdefProgram copy;
  // A key already in the target must be gone after assign; otherwise the count below would be 3.
  copy.keys.append(new mdefKey(1, "x", "left over"));
  ASSERT_TRUE(copy.assign(&drums));
  EXPECT_TRUE(copy.isSame(&drums));
  EXPECT_STREQ(copy.name.text(), "Standard");
  EXPECT_EQ(copy.group, &group);
  EXPECT_EQ(copy.category, &category);
  EXPECT_EQ(copy.number, 4);
  EXPECT_EQ(copy.flag, 1);
  ASSERT_EQ(copy.keys.count(), 2);
  EXPECT_NE(copy.keys.get(0), drums.keys.get(0));
  EXPECT_EQ(copy.keys.get(1)->note, 38);
  EXPECT_STREQ(copy.keys.get(1)->shortName.text(), "SD");
  drums.keys.get(1)->name = "changed";
  EXPECT_STREQ(copy.keys.get(1)->name.text(), "Snare");
}

}  // namespace
