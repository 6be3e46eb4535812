/*
 * Checks the subdivision tree on its own: reading it from text such as "4/8{4/16,4/16},2/8",
 * reducing its fractions, and copying, appending and clearing its nodes. parse hangs what it reads
 * below the node it is called on, so most tests fill a root this way and compare its children as
 * text again. Reduction fills a separate pair of numbers and leaves count and unit alone. The
 * copying tests then change, clear or delete one tree to show that it shares no nodes with the
 * other.
 */
#include <gtest/gtest.h>

#include <string>

#include "qocSigTree.h"

namespace {

// The tree below node in the text form it was parsed from.
std::string listText(const qocSigTree& node) {
  std::string text;
  for (int i = 0; i < node.children.count(); ++i) {
    const qocSigTree* child = node.children.get(i);
    if (i > 0) text += ",";
    text += std::to_string(child->count) + "/" + std::to_string(child->unit);
    if (child->children.count() > 0) text += "{" + listText(*child) + "}";
  }
  return text;
}

// Reduced counts and units in the same shape.
std::string reducedText(const qocSigTree& node) {
  // Starts with the node itself, unlike listText, because reduce also changes the node it is
  // called on.
  std::string text = std::to_string(node.reducedCount) + "/" + std::to_string(node.reducedUnit);
  if (node.children.count() == 0) return text;
  text += "{";
  for (int i = 0; i < node.children.count(); ++i) {
    if (i > 0) text += ",";
    text += reducedText(*node.children.get(i));
  }
  return text + "}";
}

TEST(qocSigTree, NewNodeIsAFourFourLeafNotYetNumbered) {
  qocSigTree node;
  EXPECT_EQ(node.count, 4);
  EXPECT_EQ(node.unit, 4);
  EXPECT_EQ(node.children.count(), 0);
  EXPECT_EQ(node.reducedCount, 0);
  EXPECT_EQ(node.reducedUnit, 0);
  EXPECT_EQ(node.index, -1);
  EXPECT_EQ(node.parentIndex, -1);
}

TEST(qocSigTree, ParseReadsTheTextFormBack) {
  // text, what the root's children read as, where parsing stopped
  struct Case {
    const char* text;
    const char* tree;
    int stop;
  };
  const Case cases[] = {
      {"2/8,2/8,2/8", "2/8,2/8,2/8", 11},
      {"4/32{4/64,4/64}", "4/32{4/64,4/64}", 15},
      {"4/8{4/16,4/16},2/8", "4/8{4/16,4/16},2/8", 18},
      {"4/8{2/8{4/16}},1/8", "4/8{2/8{4/16}},1/8", 18},
      {"4/8{2/8{4/16,4/16}}", "4/8{2/8{4/16,4/16}}", 19},
      {"4/64", "4/64", 4},
      {"", "", 0},
      {"12/16", "12/16", 5},
      // A "}" closes the list being read: the rest is left for the caller.
      {"3/8}2/8", "3/8", 4},
      // Missing parts read as 0.
      {"3", "3/0", 1},
      {"/8,", "0/8", 3},
      // An unclosed brace ends with the text.
      {"2/8{4/16", "2/8{4/16}", 8},
  };
  for (const Case& c : cases) {
    qocSigTree root;
    // The answer points just behind what was read: "3/8}2/8" stops at 4, after the brace, where a
    // caller reading a nested list goes on. A comma at the end, as in "/8,", adds no empty child.
    const char* end = root.parse(c.text);
    // Fatal, because the subtraction below needs a pointer into the text.
    ASSERT_NE(end, nullptr) << c.text;
    EXPECT_EQ(listText(root), c.tree) << c.text;
    EXPECT_EQ(end - c.text, c.stop) << c.text;
  }
}

TEST(qocSigTree, ParseAppendsToTheChildrenItHas) {
  qocSigTree root;
  root.parse("2/8");
  // The second call adds behind the children of the first instead of replacing them.
  root.parse("4/8{4/16,4/16}");
  EXPECT_EQ(listText(root), "2/8,4/8{4/16,4/16}");
  // Parsing sets neither the root's own numbers nor any index.
  EXPECT_EQ(root.count, 4);
  EXPECT_EQ(root.children.get(1)->index, -1);
}

TEST(qocSigTree, ParseNeverSplitsADoubleByteCharacter) {
  // "±" is 0x81 0x7D and "＋" 0x81 0x7B: their trail bytes are "}" and "{".
  qocSigTree root;
  const char* text = "2\x81\x7D/8,3/8";
  const char* end = root.parse(text);
  // Read byte by byte, 0x7D would close the list here and 3/8 would be left unread.
  ASSERT_EQ(root.children.count(), 2);
  EXPECT_EQ(root.children.get(1)->count, 3);
  EXPECT_EQ(*end, '\0');
  qocSigTree other;
  other.parse("1/4\x81\x7B,1/8");
  // Taken for an opening brace, 0x7B would put 1/8 below 1/4 instead of beside it.
  EXPECT_EQ(other.children.count(), 2);
  EXPECT_EQ(other.children.get(0)->children.count(), 0);
}

TEST(qocSigTree, ReduceHalvesWhileAboveTheLimitAndEven) {
  // count, unit, limit, reduced count, reduced unit
  const int cases[][5] = {
      {4, 64, 16, 1, 16}, {3, 64, 16, 3, 64}, {4, 8, 8, 4, 8},   {2, 8, 4, 1, 4},
      {4, 16, 4, 1, 4},   {6, 8, 4, 3, 4},    {8, 32, 1, 1, 4},  {0, 16, 4, 0, 4},
      {4, 4, 8, 4, 4},    {2, 1, 0, 1, 0},    {4, 0, -8, 4, 0},  {-4, -8, -64, -4, -8},
  };
  // Count and unit are halved together. 8/32 with limit 1 goes to 4/16, 2/8 and 1/4 and stops at
  // the odd count, though 4 is still above the limit. A count of 0 is even, so 0/16 goes down to
  // 0/4. A unit of 0 or less is left as it is, even above a negative limit, while 2/1 with limit 0
  // does become 1/0.
  for (const auto& c : cases) {
    qocSigTree node;
    node.count = c[0];
    node.unit = c[1];
    EXPECT_TRUE(node.reduce(c[2]));
    EXPECT_EQ(node.reducedCount, c[3]) << c[0] << "/" << c[1] << " limit " << c[2];
    EXPECT_EQ(node.reducedUnit, c[4]) << c[0] << "/" << c[1] << " limit " << c[2];
    // The node's own numbers stay.
    EXPECT_EQ(node.count, c[0]);
    EXPECT_EQ(node.unit, c[1]);
  }
}

TEST(qocSigTree, ReduceReachesEveryDescendant) {
  qocSigTree root;
  root.count = 2;
  root.unit = 8;
  root.parse("4/16,4/32{4/64,3/64}");
  root.reduce(4);
  // 4/32 goes to 2/16 and 1/8 and stops at its odd count, short of the limit 4; 3/64 is odd from
  // the start.
  EXPECT_EQ(reducedText(root), "1/4{1/4,1/8{1/16,3/64}}");
  root.reduce(16);
  // A second call starts again from count and unit: with the higher limit the root reads 2/8,
  // which could not come from the earlier 1/4.
  EXPECT_EQ(reducedText(root), "2/8{4/16,2/16{1/16,3/64}}");
}

TEST(qocSigTree, CopyFromKeepsTheTargetsIndexes) {
  qocSigTree source;
  source.count = 6;
  source.unit = 8;
  source.parse("3/8{3/16},3/8");
  source.reduce(4);
  // Indexes unlike the target's, so that copying them along would show.
  source.index = 7;
  source.parentIndex = 2;

  qocSigTree target;
  target.parse("1/4,1/4");
  target.index = 3;
  target.parentIndex = 0;
  EXPECT_TRUE(target.copyFrom(source));
  EXPECT_EQ(target.count, 6);
  EXPECT_EQ(target.unit, 8);
  // The reduced pair is copied as well: 6/8 with limit 4 is 3/4.
  EXPECT_EQ(target.reducedCount, 3);
  EXPECT_EQ(target.reducedUnit, 4);
  EXPECT_EQ(target.index, 3);
  EXPECT_EQ(target.parentIndex, 0);
  EXPECT_EQ(listText(target), "3/8{3/16},3/8");
  // A deep copy: changing the source leaves the copy alone.
  EXPECT_NE(target.children.get(0), source.children.get(0));
  // Changing a grandchild and then freeing the source's nodes would show up in the target if any
  // level were shared.
  source.children.get(0)->children.get(0)->count = 9;
  source.clearChildren();
  EXPECT_EQ(listText(target), "3/8{3/16},3/8");
}

TEST(qocSigTree, CopyFromItselfOrADescendantKeepsItsContent) {
  qocSigTree node;
  node.parse("4/8{4/16,4/16},2/8");
  // Emptying the target before reading the source would lose the children here, since both are the
  // same node.
  EXPECT_TRUE(node.copyFrom(node));
  EXPECT_EQ(listText(node), "4/8{4/16,4/16},2/8");
  // The first child is deleted while the node takes its content.
  EXPECT_TRUE(node.copyFrom(*node.children.get(0)));
  EXPECT_EQ(node.count, 4);
  EXPECT_EQ(node.unit, 8);
  EXPECT_EQ(listText(node), "4/16,4/16");
}

TEST(qocSigTree, CloneIsADeepCopyWithFreshIndexes) {
  qocSigTree node;
  node.count = 3;
  node.unit = 4;
  node.index = 5;
  node.parentIndex = 1;
  node.parse("2/8{4/16},2/8,2/8");
  qocSigTree* copy = node.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count, 3);
  EXPECT_EQ(copy->unit, 4);
  // A clone starts unnumbered, whereas copyFrom leaves the target the indexes it had. The caller
  // owns the clone and deletes it.
  EXPECT_EQ(copy->index, -1);
  EXPECT_EQ(copy->parentIndex, -1);
  EXPECT_EQ(listText(*copy), "2/8{4/16},2/8,2/8");
  delete copy;
  EXPECT_EQ(listText(node), "2/8{4/16},2/8,2/8");
}

TEST(qocSigTree, AppendChildrenOfClonesInOrder) {
  qocSigTree pattern;
  pattern.parse("4/8{4/16,4/16}");
  qocSigTree tree;
  tree.parse("3/8");
  EXPECT_TRUE(tree.appendChildrenOf(&pattern));
  EXPECT_TRUE(tree.appendChildrenOf(&pattern));
  EXPECT_EQ(listText(tree), "3/8,4/8{4/16,4/16},4/8{4/16,4/16}");
  // The pattern keeps its own nodes, which is why it can be appended twice.
  EXPECT_NE(tree.children.get(1), pattern.children.get(0));
  // A null source counts as one without children and still succeeds.
  EXPECT_TRUE(tree.appendChildrenOf(nullptr));
  EXPECT_EQ(tree.children.count(), 3);
  // From itself: the children it had, once.
  qocSigTree self;
  self.parse("1/8,2/8");
  // The loop must not run on over the children it is adding, or it would never reach the end.
  EXPECT_TRUE(self.appendChildrenOf(&self));
  EXPECT_EQ(listText(self), "1/8,2/8,1/8,2/8");
}

TEST(qocSigTree, ClearChildrenEmptiesTheNode) {
  qocSigTree node;
  node.parse("4/8{4/16,4/16},4/8");
  EXPECT_TRUE(node.clearChildren());
  EXPECT_EQ(node.children.count(), 0);
  // Clearing a node that is already empty succeeds too, and dump accepts such a node.
  EXPECT_TRUE(node.clearChildren());
  EXPECT_TRUE(node.dump());
}

}  // namespace
