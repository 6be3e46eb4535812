/*
 * Turns a time signature's subdivision tree into levels of segments and marks, edits those levels
 * and writes them back as a tree. The fixture tests set a signature on sig, fill model from it
 * with setup, change it with splitLevel, unsplit or addNode, and let applyTo rebuild the tree;
 * both forms are compared as text. Positions count sixty-fourths from the start of the bar. The
 * program-wide unit list has to be created and loaded before a signature is set, so the fixture
 * does that first. The last two tests use a single qocSigGraph without the list around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qocItemSig.h"
#include "qocSigGraph.h"
#include "qocSigGraphList.h"
#include "qocSigTree.h"
#include "qocSigUnitList.h"

namespace {

// A level as "unit: boundaries | marks", e.g. "8: 0 32 64 | 32"; an empty
// segment shows its boundary twice.
std::string levelText(const qocSigGraph& graph) {
  std::string text = std::to_string(graph.unit) + ":";
  for (int i = 0; i < graph.segments.count(); ++i) {
    // Only the first start is printed; after it one end per segment is enough as long as each
    // segment starts where the one before it ends. A gap between two segments would not show in
    // this text.
    if (i == 0) text += " " + std::to_string(graph.segments.get(i)->start);
    text += " " + std::to_string(graph.segments.get(i)->end);
  }
  text += " |";
  for (int i = 0; i < graph.marks.count(); ++i) text += " " + std::to_string(graph.marks.get(i)->position);
  return text;
}

std::string modelText(const qocSigGraphList& model) {
  std::string text;
  for (int i = 0; i < model.graphs.count(); ++i) {
    if (i > 0) text += "; ";
    text += levelText(*model.graphs.get(i));
  }
  return text;
}

// The children of node in the text form of a subdivision.
std::string treeText(const qocSigTree& node) {
  // The node's own count and unit are left out, so a test that cares about the root has to check
  // them separately.
  std::string text;
  for (int i = 0; i < node.children.count(); ++i) {
    const qocSigTree* child = node.children.get(i);
    if (i > 0) text += ",";
    text += std::to_string(child->count) + "/" + std::to_string(child->unit);
    if (child->children.count() > 0) text += "{" + treeText(*child) + "}";
  }
  return text;
}

class SigGraphListTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works with a null
    // instance().
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
  }
  void TearDown() override { qocSigUnitList::destroyGlobal(); }

  // A signature with its standard subdivision.
  void signature(int numerator, int denominator) { sig.setSignature(denominator, numerator); }

  qocItemSig sig;
  qocSigGraphList model;
};

TEST_F(SigGraphListTest, SetupFromFourFourGivesTheLevelsAndMarks) {
  signature(4, 4);
  ASSERT_EQ(treeText(*sig.subdivision), "4/8{4/16,4/16},4/8{4/16,4/16}");
  ASSERT_TRUE(model.setup(sig));
  EXPECT_EQ(model.total, 64);
  // A split becomes a boundary on its own level and the finer ones, but a mark only on its own.
  // Each 4/8 is 32 long, so 32 is marked on level 8. The 4/16 groups end at 16, 32, 48 and 64; 32
  // and 64 are boundaries already, which leaves marks at 16 and 48.
  EXPECT_EQ(modelText(model),
            "8: 0 32 64 | 32; 16: 0 16 32 48 64 | 16 48; 32: 0 16 32 48 64 |; 64: 0 16 32 48 64 |");
  EXPECT_EQ(model.findLevel(16), 1);
  EXPECT_EQ(model.findLevel(4), -1);
  // The answer is the coarsest level with the boundary: 32 is on all four levels and gives 0,
  // while 16 first appears on level 1.
  EXPECT_EQ(model.levelWithBoundary(32), 0);
  EXPECT_EQ(model.levelWithBoundary(16), 1);
  EXPECT_EQ(model.levelWithBoundary(8), -1);
}

// Levels from the denominator down to sixty-fourths, none coarser than
// an eighth; the bar is n x 64 / d long.
TEST_F(SigGraphListTest, LevelsFollowTheDenominator) {
  const struct {
    int numerator, denominator, total;
    const char* units;
  } cases[] = {{4, 16, 16, "16 32 64"}, {2, 2, 64, "8 16 32 64"}, {3, 8, 24, "8 16 32 64"},
               {1, 64, 1, "64"},       {6, 1, 384, "8 16 32 64"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
    signature(c.numerator, c.denominator);
    ASSERT_TRUE(model.setup(sig));
    EXPECT_EQ(model.total, c.total);
    std::string units;
    for (int i = 0; i < model.graphs.count(); ++i) {
      if (i > 0) units += " ";
      units += std::to_string(model.graphs.get(i)->unit);
      // The last segment has to reach the end of the bar on each level, e.g. 3 x 64 / 8 = 24 for
      // 3/8.
      EXPECT_EQ(model.graphs.get(i)->segments.get(model.graphs.get(i)->segments.count() - 1)->end, c.total);
    }
    EXPECT_EQ(units, c.units);
  }
}

// Writing an untouched model back gives the tree it was made from.
TEST_F(SigGraphListTest, ApplyToRebuildsTheSameTree) {
  const struct {
    int numerator, denominator;
    const char* tree;
  } cases[] = {
      {4, 4, "4/8{4/16,4/16},4/8{4/16,4/16}"},
      {3, 4, "2/8,2/8,2/8"},
      {6, 8, "3/8,3/8"},
      {7, 8, "4/8{4/16,4/16},3/8"},
      {5, 4, "6/8,2/8,2/8"},
      {12, 8, "3/8,3/8,3/8,3/8"},
      {13, 16, "4/16{4/32,4/32},4/16{4/32,4/32},3/16,2/16"},
  };
  // The groups fill the bar exactly: 5/4 is 80 long and 6/8, 2/8, 2/8 take 48 + 16 + 16; 13/16 is
  // 52 long and its groups take 16 + 16 + 12 + 8.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    signature(c.numerator, c.denominator);
    ASSERT_EQ(treeText(*sig.subdivision), c.tree);
    ASSERT_TRUE(model.setup(sig));
    ASSERT_TRUE(model.applyTo(sig));
    EXPECT_EQ(treeText(*sig.subdivision), c.tree);
    EXPECT_EQ(sig.subdivision->count, c.numerator);
    EXPECT_EQ(sig.subdivision->unit, c.denominator);
  }
  // The rebuilt tree is reduced with the denominator as the limit: 4/8
  // reads 2/4 and 4/16 reads 1/4.
  signature(4, 4);
  model.setup(sig);
  model.applyTo(sig);
  // Fetched only after applyTo, since that call builds the children anew.
  const qocSigTree* first = sig.subdivision->children.get(0);
  EXPECT_EQ(first->reducedCount, 2);
  EXPECT_EQ(first->reducedUnit, 4);
  EXPECT_EQ(first->children.get(0)->reducedCount, 1);
  EXPECT_EQ(first->children.get(0)->reducedUnit, 4);
}

TEST_F(SigGraphListTest, SplittingAtABoundaryChangesNothing) {
  signature(4, 4);
  model.setup(sig);
  const std::string before = modelText(model);
  // 32 is an inner boundary on all four levels, 0 and 64 are the edges of the bar. Asking for a
  // split there succeeds without adding a segment or a mark.
  for (int level : {0, 1, 2, 3}) {
    EXPECT_TRUE(model.splitLevel(level, 32));
    EXPECT_TRUE(model.splitLevel(level, 0));
    EXPECT_TRUE(model.splitLevel(level, 64));
  }
  EXPECT_TRUE(model.splitLevel(1, 16));
  EXPECT_EQ(modelText(model), before);
  // 4/4 has the levels 0 to 3; an index outside them is refused.
  EXPECT_FALSE(model.splitLevel(4, 8));
  EXPECT_FALSE(model.splitLevel(-1, 8));
  // Nowhere a boundary: unsplit changes nothing either.
  EXPECT_TRUE(model.unsplit(8));
  EXPECT_EQ(modelText(model), before);
}

TEST_F(SigGraphListTest, SplitAndUnsplitALevel) {
  signature(4, 4);
  model.setup(sig);
  // Level 16 and the finer ones get the boundary 40 and level 16 the mark; the coarser level 8
  // stays whole.
  ASSERT_TRUE(model.splitLevel(1, 40));
  EXPECT_EQ(modelText(model), "8: 0 32 64 | 32; 16: 0 16 32 40 48 64 | 16 40 48; "
                              "32: 0 16 32 40 48 64 |; 64: 0 16 32 40 48 64 |");
  ASSERT_TRUE(model.applyTo(sig));
  // A sixteenth is 4 long, so the marks 40 and 48 cut the group 32..64 into 8, 8 and 16: 2/16,
  // 2/16 and 4/16.
  EXPECT_EQ(treeText(*sig.subdivision), "4/8{4/16,4/16},4/8{2/16,2/16,4/16}");
  ASSERT_TRUE(model.unsplit(40));
  ASSERT_TRUE(model.unsplit(16));
  EXPECT_EQ(modelText(model),
            "8: 0 32 64 | 32; 16: 0 32 48 64 | 48; 32: 0 32 48 64 |; 64: 0 32 48 64 |");
  ASSERT_TRUE(model.applyTo(sig));
  // With the mark 16 gone nothing divides 0..32, and the first 4/8 comes back as a leaf instead of
  // holding a single 4/16.
  EXPECT_EQ(treeText(*sig.subdivision), "4/8,4/8{4/16,4/16}");
}

// Level 16 split at 8, then level 8 split there and unsplit again: the
// finer level keeps its own boundary and mark.
TEST_F(SigGraphListTest, UnsplitKeepsAFinerLevelsMark) {
  signature(4, 4);
  model.setup(sig);
  ASSERT_TRUE(model.splitLevel(1, 8));
  ASSERT_TRUE(model.splitLevel(0, 8));
  EXPECT_EQ(levelText(*model.graphs.get(0)), "8: 0 8 32 64 | 8 32");
  // Level 16 had its own boundary at 8 when the coarser split arrived, so it now holds the empty
  // segment 8..8. That segment records the second split; the mark is there once.
  EXPECT_EQ(levelText(*model.graphs.get(1)), "16: 0 8 8 16 32 48 64 | 8 16 48");
  // This takes away the coarser split only: level 8 loses boundary and mark, level 16 just the
  // empty segment.
  ASSERT_TRUE(model.unsplit(8));
  EXPECT_EQ(levelText(*model.graphs.get(0)), "8: 0 32 64 | 32");
  EXPECT_EQ(levelText(*model.graphs.get(1)), "16: 0 8 16 32 48 64 | 8 16 48");
  EXPECT_EQ(levelText(*model.graphs.get(3)), "64: 0 8 16 32 48 64 |");
}

// A finer mark on a coarser group's edge makes no empty group.
TEST_F(SigGraphListTest, MarksOnAGroupsEdgeMakeNoEmptyGroup) {
  signature(4, 4);
  model.setup(sig);
  ASSERT_TRUE(model.splitLevel(1, 8));
  ASSERT_TRUE(model.splitLevel(0, 8));
  ASSERT_TRUE(model.applyTo(sig));
  // Position 8 is marked on both levels and is an edge of 0..8 and of 8..32, so it divides
  // neither. Only 16 lies inside 8..32 and gives 8 + 16, or 2/16 and 4/16.
  EXPECT_EQ(treeText(*sig.subdivision), "1/8,3/8{2/16,4/16},4/8{4/16,4/16}");

  signature(4, 4);
  model.setup(sig);
  ASSERT_TRUE(model.splitLevel(0, 16));
  ASSERT_TRUE(model.applyTo(sig));
  // The level 16 mark at 16 now falls between the two 2/8 groups, so both stay leaves.
  EXPECT_EQ(treeText(*sig.subdivision), "2/8,2/8,4/8{4/16,4/16}");
}

TEST_F(SigGraphListTest, NodeOfAUnitWithoutLevelDoesNotAdvance) {
  signature(4, 4);
  model.setup(sig);
  qocSigTree quarter;
  quarter.count = 2;
  quarter.unit = 4;
  // addNode answers the position after the node. The coarsest level is 8, so 2/4 has none to go on
  // and the answer stays 16 instead of 48.
  EXPECT_EQ(model.addNode(&quarter, 16), 16);
  quarter.unit = 0;
  EXPECT_EQ(model.addNode(&quarter, 16), 16);
  qocSigTree eighths;
  eighths.count = 1;
  eighths.unit = 8;
  // An eighth is 8 long: the node runs from 0 to 8 and leaves a new boundary and mark at its end.
  EXPECT_EQ(model.addNode(&eighths, 0), 8);
  EXPECT_EQ(levelText(*model.graphs.get(0)), "8: 0 8 32 64 | 8 32");
  // At a boundary it advances without a mark.
  EXPECT_EQ(model.addNode(&eighths, 24), 32);
  EXPECT_EQ(levelText(*model.graphs.get(0)), "8: 0 8 32 64 | 8 32");
}

// A denominator of 0 or less would be divided by and never reach a level.
TEST_F(SigGraphListTest, SignatureWithoutADenominatorIsRefused) {
  // Starting from a filled model shows that a refused setup also empties the levels and total of
  // the signature before.
  signature(4, 4);
  ASSERT_TRUE(model.setup(sig));
  for (const char* text : {"4/0", "4/-2"}) {
    SCOPED_TRACE(text);
    sig.parseSignature(text);
    // A fresh capture in each round, so the count of one message below covers this setup alone.
    qoTraceCapture log;
    EXPECT_FALSE(model.setup(sig));
    EXPECT_EQ(model.graphs.count(), 0);
    EXPECT_EQ(model.total, 0);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0], "E:qocSigGraphList:1");
  }
}

TEST_F(SigGraphListTest, ItemWithoutATree) {
  signature(4, 4);
  model.setup(sig);
  delete sig.subdivision;
  // Cleared after the delete, so that applyTo and setup see a missing tree and not a dangling
  // pointer.
  sig.subdivision = nullptr;
  EXPECT_TRUE(model.applyTo(sig));
  EXPECT_TRUE(model.setup(sig));
  // Without a tree the bar is still measured and the levels made, each as one unmarked segment.
  EXPECT_EQ(modelText(model), "8: 0 64 |; 16: 0 64 |; 32: 0 64 |; 64: 0 64 |");
  EXPECT_TRUE(model.clear());
  EXPECT_EQ(model.graphs.count(), 0);
}

TEST(qocSigGraph, SegmentsSplitAndJoin) {
  qocSigGraph graph;
  graph.unit = 16;
  // A graph without segments has nothing to cut and does not make one by itself.
  EXPECT_FALSE(graph.split(8));
  graph.segments.append(new qocSigGraphItem());
  EXPECT_EQ(levelText(graph), "16: 0 64 |");
  EXPECT_TRUE(graph.split(16));
  EXPECT_TRUE(graph.split(48));
  EXPECT_EQ(levelText(graph), "16: 0 16 48 64 |");
  // 70 lies past the last segment, which ends at 64.
  EXPECT_FALSE(graph.split(70));
  // At a boundary the segment that ends there is cut: an empty one
  // follows, and one join takes it away again.
  EXPECT_TRUE(graph.split(16));
  EXPECT_EQ(levelText(graph), "16: 0 16 16 48 64 |");
  EXPECT_TRUE(graph.join(16));
  EXPECT_EQ(levelText(graph), "16: 0 16 48 64 |");
  // The first join removed the empty segment 16..16; this one merges 0..16 with 16..48.
  EXPECT_TRUE(graph.join(16));
  EXPECT_EQ(levelText(graph), "16: 0 48 64 |");
  EXPECT_FALSE(graph.join(16));
  // 64 ends the last segment, so no segment follows that could be joined to it.
  EXPECT_FALSE(graph.join(64));
  EXPECT_TRUE(graph.isBoundary(0));
  EXPECT_TRUE(graph.isBoundary(48));
  EXPECT_FALSE(graph.isBoundary(16));
  EXPECT_TRUE(graph.clearSegments());
  EXPECT_EQ(graph.segments.count(), 0);
}

TEST(qocSigGraph, MarksStaySorted) {
  qocSigGraph graph;
  // Marks go in at their sorted place, and a position given twice is kept twice.
  for (int position : {48, 16, 32, 16}) EXPECT_TRUE(graph.addMark(position));
  EXPECT_EQ(levelText(graph), "0: |" + std::string(" 16 16 32 48"));
  EXPECT_EQ(graph.findMark(32), 2);
  EXPECT_EQ(graph.findMark(8), -1);
  qoPtrList<qocSigGraphMark*> found;
  // The list starts with the mark 48 in it: a count of 3 below means that marksBetween empties it
  // before filling. Both limits belong to the range, giving 16, 16 and 32.
  found.append(graph.marks.get(3));
  EXPECT_TRUE(graph.marksBetween(found, 16, 32));
  ASSERT_EQ(found.count(), 3);
  EXPECT_EQ(found.get(2)->position, 32);
  // Removes one of the two marks at 16. Removing a position without a mark, as on the next line,
  // also answers true.
  EXPECT_TRUE(graph.removeMark(16));
  EXPECT_TRUE(graph.removeMark(8));
  EXPECT_EQ(levelText(graph), "0: | 16 32 48");
  EXPECT_TRUE(graph.clearMarks());
  EXPECT_EQ(graph.marks.count(), 0);

  qocSigGraphMark mark;
  mark.position = 5;
  mark.extra = 7;
  qocSigGraphMark* copy = mark.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position, 5);
  EXPECT_EQ(copy->extra, 7);
  delete copy;
  qocSigGraphItem segment;
  EXPECT_EQ(segment.start, 0);
  EXPECT_EQ(segment.end, 64);
}

}  // namespace
