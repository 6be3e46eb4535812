/*
 * Holds a bar's grouping as a stack of levels, one per note unit, and converts it from and to a
 * signature's subdivision tree. setup lays out the levels, then addTree and addNode record group
 * ends as marks and split the segments there. splitLevel and unsplit edit marks and segments in
 * the same way, and applyTo has buildTree nest the marks into tree nodes again. setup comes first,
 * because total and the levels it leaves are what the other calls work on.
 */
#include "qocSigGraphList.h"

#include <new>

#include "qoTrace.h"
#include "qocItemSig.h"
#include "qocSigGraph.h"
#include "qocSigTree.h"

// Ours: the refused signature has no number of its own.
static const int kSigGraphBadDenominator = 1;

qocSigGraphList::qocSigGraphList() : total(0) {}

qocSigGraphList::~qocSigGraphList() {
  clear();
}

bool qocSigGraphList::addTree(const qocSigTree* node, int position) {
  if (!node) return true;
  for (int i = 0; i < node->children.count(); ++i) {
    const qocSigTree* child = node->children.get(i);
    // The child's end is marked before its own children are added, which also splits the finer
    // levels there; a last grandchild ending at that place then finds a boundary and adds no
    // second mark.
    int next = addNode(child, position);
    addTree(child, position);
    position = next;
  }
  return true;
}

bool qocSigGraphList::buildTree(qocSigTree* node, int firstLevel, int start, int end) {
  qoPtrList<qocSigGraphMark*> found;
  for (int level = firstLevel < 0 ? 0 : firstLevel; level < graphs.count(); ++level) {
    const qocSigGraph* graph = graphs.get(level);
    graph->marksBetween(found, start + 1, end - 1);
    // Only the first level with marks divides this node; finer marks are left to the recursion,
    // and a node without marks stays a leaf.
    if (found.count() == 0) continue;
    int unit = graph->unit;
    int scale = 64 / unit;  // 8 for eighths ... 1 for sixty-fourths
    int from = start;
    for (int i = 0; i < found.count(); ++i) {
      // Marks must come in ascending order. In a 3/4 bar (0 to 48) a single eighth-level mark at
      // 16 gives 16 / 8 = 2, a 2/8 child, and the rest after the loop gives 32 / 8 = 4, a 4/8
      // child.
      int to = found.get(i)->position;
      // Two marks at one place make one boundary.
      if (to <= from) continue;
      qocSigTree* child = new (std::nothrow) qocSigTree();
      if (!child) {
        traceLog("E:%s:%d\n", "qocSigGraphList", 312);
        return false;
      }
      child->count = (to - from) / scale;
      child->unit = unit;
      node->children.append(child);
      if (!buildTree(child, level + 1, from, to)) return false;
      from = to;
    }
    qocSigTree* last = new (std::nothrow) qocSigTree();
    if (!last) {
      traceLog("E:%s:%d\n", "qocSigGraphList", 331);
      return false;
    }
    last->count = (end - from) / scale;
    last->unit = unit;
    node->children.append(last);
    return buildTree(last, level + 1, from, end);
  }
  return true;
}

int qocSigGraphList::addNode(const qocSigTree* node, int position) {
  // A unit without a level (0 among them) is never divided by.
  int level = findLevel(node->unit);
  if (level < 0) return position;
  // A 2/8 node at position 16 ends at 16 + 2 * 64 / 8 = 32; the wide type keeps the product from
  // overflowing.
  int next = position + (int)((long long)node->count * 64 / node->unit);
  qocSigGraph* graph = graphs.get(level);
  if (graph->isBoundary(next)) return next;
  graph->addMark(next);
  graph->split(next);
  for (int finer = level + 1; finer < graphs.count(); ++finer) graphs.get(finer)->split(next);
  return next;
}

bool qocSigGraphList::clear() {
  total = 0;
  return ::deleteOwnedItems(graphs);
}

bool qocSigGraphList::setup(const qocItemSig& item) {
  clear();
  int denominator = item.denominator;
  // A stored or typed signature can hold any denominator: 0 would be
  // divided by, and no level would ever be reached from it.
  if (denominator <= 0) {
    traceLog("E:%s:%d\n", "qocSigGraphList", kSigGraphBadDenominator);
    return false;
  }
  total = (int)((long long)item.numerator * 64 / denominator);
  // 3/4 passes over unit 4 and gets levels 8, 16, 32 and 64; a denominator above 64 gets none.
  for (int unit = denominator; unit <= 64; unit *= 2) {
    if (unit <= 7) continue;
    qocSigGraph* graph = new (std::nothrow) qocSigGraph();
    if (!graph) {
      traceLog("E:%s:%d\n", "qocSigGraphList", 73);
      clear();
      return false;
    }
    graph->unit = unit;
    // Appended before its segment exists, so that clear also deletes this level if the next
    // allocation fails.
    graphs.append(graph);
    qocSigGraphItem* whole = new (std::nothrow) qocSigGraphItem();
    if (!whole) {
      traceLog("E:%s:%d\n", "qocSigGraphList", 78);
      clear();
      return false;
    }
    whole->start = 0;
    whole->end = total;
    graph->segments.append(whole);
  }
  return addTree(item.subdivision, 0);
}

bool qocSigGraphList::applyTo(qocItemSig& item) {
  qocSigTree* tree = item.subdivision;
  if (!tree) return true;
  // buildTree only appends, so the old children have to go first.
  tree->clearChildren();
  tree->count = item.numerator;
  tree->unit = item.denominator;
  bool built = buildTree(tree, 0, 0, total);
  // With denominator 4 a 2/8 group reduces to 1/4, while 3/8 stays as it is.
  tree->reduce(item.denominator);
  return built;
}

bool qocSigGraphList::splitLevel(int level, int position) {
  if (level < 0 || level >= graphs.count()) return false;
  qocSigGraph* graph = graphs.get(level);
  if (graph->isBoundary(position)) return true;
  graph->addMark(position);
  graph->split(position);
  for (int finer = level + 1; finer < graphs.count(); ++finer) graphs.get(finer)->split(position);
  return true;
}

bool qocSigGraphList::unsplit(int position) {
  // This is the coarsest level with the boundary, so no level before it needs joining.
  int level = levelWithBoundary(position);
  if (level < 0) return true;
  qocSigGraph* graph = graphs.get(level);
  graph->removeMark(position);
  graph->join(position);
  for (int finer = level + 1; finer < graphs.count(); ++finer) graphs.get(finer)->join(position);
  return true;
}

int qocSigGraphList::levelWithBoundary(int position) const {
  for (int i = 0; i < graphs.count(); ++i) {
    if (graphs.get(i)->isBoundary(position)) return i;
  }
  return -1;
}

int qocSigGraphList::findLevel(int unit) const {
  for (int i = 0; i < graphs.count(); ++i) {
    if (graphs.get(i)->unit == unit) return i;
  }
  return -1;
}
