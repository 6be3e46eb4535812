#include "qocSigTree.h"

#include <new>

#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

qocSigTree::qocSigTree()
    : count(4), unit(4), reducedCount(0), reducedUnit(0), index(-1), parentIndex(-1) {}

qocSigTree::~qocSigTree() {
  clearChildren();
}

bool qocSigTree::clearChildren() {
  return ::deleteOwnedItems(children);
}

bool qocSigTree::copyFrom(const qocSigTree& other) {
  // Everything is read from other before this node's children go: other may
  // be this node or lie inside its subtree.
  qocSigTree taken;
  taken.appendChildrenOf(&other);
  int newCount = other.count;
  int newUnit = other.unit;
  int newReducedCount = other.reducedCount;
  int newReducedUnit = other.reducedUnit;
  clearChildren();
  count = newCount;
  unit = newUnit;
  reducedCount = newReducedCount;
  reducedUnit = newReducedUnit;
  children.appendAll(taken.children);
  taken.children.clear();
  return true;
}

qocSigTree* qocSigTree::clone() const {
  qocSigTree* copy = new (std::nothrow) qocSigTree();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocSigTree", 59);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocSigTree::dump() const {
  debugTrace("%d/%d ", count, unit);
  if (children.count() > 0) {
    debugTrace("{ ");
    for (int i = 0; i < children.count(); ++i) children.get(i)->dump();
    debugTrace("}");
  }
  return true;
}

const char* qocSigTree::parse(const char* pos) {
  while (*pos != '\0') {
    qoStr token;
    pos = readUntilAny(pos, ",{}", &token);
    qocSigTree* node = new (std::nothrow) qocSigTree();
    if (!node) {
      traceLog("E:%s:%d\n", "qocSigTree", 79);
      return nullptr;
    }
    qoStr countText, unitText;
    readUntilRest(token.text(), '/', &countText, &unitText);
    node->count = countText.toInt();
    node->unit = unitText.toInt();
    children.append(node);
    if (*pos == '{') {
      pos = node->parse(pos + 1);
      if (!pos) return nullptr;
      // "}}": the inner list's end also closes this one; reading on would
      // take the empty text before the second "}" for a 0/0 node.
      if (*pos == '}') return pos + 1;
      if (*pos == ',') ++pos;
    } else if (*pos == '}') {
      return pos + 1;
    } else if (*pos == ',') {
      ++pos;
    }
  }
  return pos;
}

bool qocSigTree::appendChildrenOf(const qocSigTree* node) {
  if (!node) return true;
  // The count is read once: node may be this node, whose list grows.
  int n = node->children.count();
  for (int i = 0; i < n; ++i) {
    qocSigTree* copy = node->children.get(i)->clone();
    if (copy) children.append(copy);
  }
  return true;
}

bool qocSigTree::reduce(int limit) {
  reducedCount = count;
  reducedUnit = unit;
  // A unit of 0 or below would never halve below a smaller limit.
  while (reducedUnit > limit && reducedUnit > 0 && reducedCount % 2 == 0) {
    reducedCount /= 2;
    reducedUnit /= 2;
  }
  for (int i = 0; i < children.count(); ++i) children.get(i)->reduce(limit);
  return true;
}
