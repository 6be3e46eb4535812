/*
 * Checks the table of standard subdivision patterns, one root for each signature from 1/1 to 4/64.
 * loadDefaults fills the table, find looks a signature up by exact numerator and denominator, and
 * add puts in further entries. The tests also follow the patterns into use: longer signatures are
 * composed by appending clones of found entries to a tree and reducing it. The program-wide
 * instance has to be created first and loaded in a second step.
 */
#include <gtest/gtest.h>

#include <string>

#include "qocSigTree.h"
#include "qocSigUnitList.h"

namespace {

// Shows the children only; the root's count and unit are the signature itself and are compared
// apart.
std::string listTextSigUnitList(const qocSigTree& node) {
  std::string text;
  for (int i = 0; i < node.children.count(); ++i) {
    const qocSigTree* child = node.children.get(i);
    if (i > 0) text += ",";
    text += std::to_string(child->count) + "/" + std::to_string(child->unit);
    if (child->children.count() > 0) text += "{" + listTextSigUnitList(*child) + "}";
  }
  return text;
}

std::string repeated(const char* pattern, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? "," : "") + std::string(pattern);
  return text;
}

TEST(qocSigUnitList, DefaultPatternsInTableOrder) {
  struct Entry {
    int numerator;
    int denominator;
    const char* pattern;
    int repeat;
  };
  const char* halves = "4/8{4/16,4/16}";
  // The groups of an entry add up to its bar: 4/8 is half a whole note, so 4/4 takes it twice and
  // 3/1 six times. 3/4 is a single group of 6/8, not three of 2/8.
  const Entry table[] = {
      {1, 1, halves, 2},          {1, 2, halves, 1},          {1, 4, "2/8{4/16}", 1},
      {1, 8, "2/16{4/32}", 1},    {1, 16, "2/32{4/64}", 1},   {1, 32, "2/64", 1},
      {1, 64, "1/64", 1},         {2, 1, halves, 4},          {2, 2, halves, 2},
      {2, 4, "2/8", 2},           {2, 8, "2/8", 1},           {2, 16, "2/16", 1},
      {2, 32, "2/32", 1},         {2, 64, "2/64", 1},         {3, 1, halves, 6},
      {3, 2, halves, 3},          {3, 4, "6/8", 1},           {3, 8, "3/8", 1},
      {3, 16, "3/16", 1},         {3, 32, "3/32", 1},         {3, 64, "3/64", 1},
      {4, 1, halves, 8},          {4, 2, halves, 4},          {4, 4, halves, 2},
      {4, 8, halves, 1},          {4, 16, "4/16{4/32,4/32}", 1},
      {4, 32, "4/32{4/64,4/64}", 1}, {4, 64, "4/64", 1},
  };
  qocSigUnitList list;
  EXPECT_TRUE(list.loadDefaults());
  // Fatal, because the loop reads 28 roots by index.
  ASSERT_EQ(list.roots.count(), 28);
  for (int i = 0; i < 28; ++i) {
    const Entry& e = table[i];
    const qocSigTree* root = list.roots.get(i);
    EXPECT_EQ(root->count, e.numerator) << i;
    EXPECT_EQ(root->unit, e.denominator) << i;
    // Comparing pointers shows that find hands out the table's own node and that no earlier entry
    // has the same signature.
    EXPECT_EQ(list.find(e.numerator, e.denominator), root) << i;
    EXPECT_EQ(listTextSigUnitList(*root), repeated(e.pattern, e.repeat)) << e.numerator << "/" << e.denominator;
  }
}

TEST(qocSigUnitList, FourFourIsTwoHalvesOfSixteenthGroups) {
  qocSigUnitList list;
  list.loadDefaults();
  qocSigTree* root = list.find(4, 4);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->children.count(), 2);
  for (int i = 0; i < 2; ++i) {
    qocSigTree* half = root->children.get(i);
    EXPECT_EQ(half->count, 4);
    EXPECT_EQ(half->unit, 8);
    ASSERT_EQ(half->children.count(), 2);
    EXPECT_EQ(half->children.get(0)->count, 4);
    EXPECT_EQ(half->children.get(0)->unit, 16);
    // The 4/16 groups are leaves; the pattern goes no deeper.
    EXPECT_EQ(half->children.get(1)->children.count(), 0);
  }
}

TEST(qocSigUnitList, NoEntryOutsideTheTable) {
  qocSigUnitList list;
  list.loadDefaults();
  // Only the exact pair is found: 6/8 is not reduced to 3/4, and numerators above 4 have no entry.
  const int missing[][2] = {{5, 4}, {4, 5}, {0, 4}, {1, 128}, {6, 8}, {4, 0}, {-1, 4}};
  for (const auto& m : missing) EXPECT_EQ(list.find(m[0], m[1]), nullptr) << m[0] << "/" << m[1];
  // A missing pattern lets a tree append nothing.
  qocSigTree tree;
  // The null from find can go straight into appendChildrenOf, so a caller needs no check between
  // the two.
  EXPECT_TRUE(tree.appendChildrenOf(list.find(5, 4)));
  EXPECT_EQ(tree.children.count(), 0);
}

TEST(qocSigUnitList, ComposedSignaturesReduceToTheirBeats) {
  // How a time signature builds its tree: groups of the standard patterns,
  // then reduced with its denominator as the limit.
  qocSigUnitList list;
  list.loadDefaults();
  struct Case {
    int numerator;
    int denominator;
    int parts[3];  // numerators of the patterns appended, 0 ends
    const char* groups;
    const char* reduced;  // reduced count/unit of each root child
  };
  const Case cases[] = {
      {4, 4, {4, 0, 0}, "4/8{4/16,4/16},4/8{4/16,4/16}", "2/4,2/4"},
      {6, 8, {3, 3, 0}, "3/8,3/8", "3/8,3/8"},
      {7, 8, {4, 3, 0}, "4/8{4/16,4/16},3/8", "4/8,3/8"},
      {2, 2, {2, 0, 0}, "4/8{4/16,4/16},4/8{4/16,4/16}", "1/2,1/2"},
      {3, 16, {3, 0, 0}, "3/16", "3/16"},
      {4, 32, {4, 0, 0}, "4/32{4/64,4/64}", "4/32"},
  };
  for (const Case& c : cases) {
    qocSigTree tree;
    tree.count = c.numerator;
    tree.unit = c.denominator;
    // A 0 fills the unused places of parts and is skipped: 7/8 appends the patterns of 4/8 and 3/8
    // and then nothing.
    for (int k : c.parts) {
      if (k) tree.appendChildrenOf(list.find(k, c.denominator));
    }
    // The denominator as limit turns groups into beats: in 2/2 a 4/8 goes to 2/4 and 1/2, while in
    // 7/8 it stays 4/8 because 8 is not above the limit.
    tree.reduce(c.denominator);
    EXPECT_EQ(listTextSigUnitList(tree), c.groups) << c.numerator << "/" << c.denominator;
    std::string reduced;
    for (int i = 0; i < tree.children.count(); ++i) {
      const qocSigTree* g = tree.children.get(i);
      reduced += (i ? "," : "") + std::to_string(g->reducedCount) + "/" + std::to_string(g->reducedUnit);
    }
    EXPECT_EQ(reduced, c.reduced) << c.numerator << "/" << c.denominator;
  }
  // The patterns themselves are cloned, never taken.
  EXPECT_EQ(listTextSigUnitList(*list.find(4, 4)), "4/8{4/16,4/16},4/8{4/16,4/16}");
}

TEST(qocSigUnitList, AddAndReload) {
  qocSigUnitList list;
  // The last argument says how often the pattern is read into the entry.
  qocSigTree* root = list.add(5, 8, "3/8,2/8", 1);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(list.find(5, 8), root);
  EXPECT_EQ(listTextSigUnitList(*root), "3/8,2/8");
  // Repeating 0 times still makes an entry, only without children; so does a null pattern below.
  qocSigTree* none = list.add(1, 4, "2/8", 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->children.count(), 0);
  qocSigTree* noPattern = list.add(2, 4, nullptr, 2);
  ASSERT_NE(noPattern, nullptr);
  EXPECT_EQ(noPattern->children.count(), 0);
  // A second entry of the same signature is found only after the first.
  qocSigTree* second = list.add(5, 8, "5/8", 1);
  EXPECT_EQ(list.find(5, 8), root);
  EXPECT_NE(second, root);
  // Reloading drops what was added.
  list.loadDefaults();
  EXPECT_EQ(list.find(5, 8), nullptr);
  EXPECT_EQ(list.roots.count(), 28);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.roots.count(), 0);
  EXPECT_EQ(list.find(4, 4), nullptr);
}

TEST(qocSigUnitList, ProgramWideInstance) {
  EXPECT_TRUE(qocSigUnitList::createGlobal());
  qocSigUnitList* list = qocSigUnitList::instance();
  ASSERT_NE(list, nullptr);
  // createGlobal makes an empty list; the patterns come only with loadDefaults.
  EXPECT_EQ(list->roots.count(), 0);
  list->loadDefaults();
  EXPECT_NE(qocSigUnitList::instance()->find(3, 4), nullptr);
  EXPECT_TRUE(qocSigUnitList::destroyGlobal());
  // After destroyGlobal instance() answers null, so a pointer taken before must not be used any
  // more.
  EXPECT_EQ(qocSigUnitList::instance(), nullptr);
}

}  // namespace
