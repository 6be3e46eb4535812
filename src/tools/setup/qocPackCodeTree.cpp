#include "qocPackCodeTree.h"

#include <new>

#include "qocPackCode.h"

qocPackCodeTree::qocPackCodeTree() : codes_(nullptr), nodes_(nullptr), nodeCount_(0) {}

qocPackCodeTree::~qocPackCodeTree() { clear(); }

void qocPackCodeTree::clear() {
  delete[] nodes_;
  nodes_ = nullptr;
  nodeCount_ = 0;
  codes_ = nullptr;
}

int qocPackCodeTree::codeBit(int index, int j) const {
  return (codes_[index].bits[j / 8] >> (j % 8)) & 1;
}

int qocPackCodeTree::newNode(int code, int depth, int path) {
  Node& node = nodes_[nodeCount_];
  node.code = code;
  node.depth = depth;
  node.path = path;
  node.child[0] = node.child[1] = -1;
  return nodeCount_++;
}

bool qocPackCodeTree::build(const qocPackCode* codes, int count) {
  clear();
  if (count < 0) return false;
  // The root and at most two nodes a code (a split and a leaf).
  nodes_ = new (std::nothrow) Node[2 * (size_t)count + 1];
  if (!nodes_) return false;
  codes_ = codes;
  newNode(-1, 0, -1);
  for (int i = 0; i < count; ++i) insert(i);
  return true;
}

void qocPackCodeTree::insert(int index) {
  const int length = codes_[index].length;
  int at = 0;
  for (;;) {
    Node& node = nodes_[at];
    // An earlier code ends here, on the new code's path: it is found first
    // wherever the new one would match, so the new one is never found.
    if (node.code >= 0) return;
    if (node.depth == length) {
      node.code = index;
      return;
    }
    int bit = codeBit(index, node.depth);
    int next = node.child[bit];
    if (next < 0) {
      int leaf = newNode(index, length, index);
      nodes_[at].child[bit] = leaf;
      return;
    }
    // The first bit of the edge is bit; compare the rest.
    const Node& below = nodes_[next];
    int j = node.depth + 1;
    while (j < below.depth && j < length && codeBit(below.path, j) == codeBit(index, j)) ++j;
    if (j == below.depth) {
      at = next;
      continue;
    }
    // The paths part (or the new code ends) inside the edge: split it.
    int split = newNode(-1, j, below.path);
    nodes_[split].child[codeBit(below.path, j)] = next;
    nodes_[at].child[bit] = split;
    if (j == length) {
      nodes_[split].code = index;
    } else {
      int leaf = newNode(index, length, index);
      nodes_[split].child[codeBit(index, j)] = leaf;
    }
    return;
  }
}

int qocPackCodeTree::find(const uint8_t* position, int mask, const uint8_t* end,
                          int64_t& examined) const {
  if (!nodes_) return -1;
  const uint8_t* p = position;
  int m = mask;
  int at = 0;
  int found = nodes_[0].code;
  for (;;) {
    if (p >= end) return found;
    const Node& node = nodes_[at];
    int next = node.child[(*p & m) != 0 ? 1 : 0];
    if (next < 0) return found;
    const Node& below = nodes_[next];
    for (int j = node.depth; j < below.depth; ++j) {
      if (p >= end) return found;
      ++examined;
      if (((*p & m) != 0) != (codeBit(below.path, j) != 0)) return found;
      m >>= 1;
      if (m == 0) {
        m = 0x80;
        ++p;
      }
    }
    at = next;
    if (below.code >= 0) found = below.code;
  }
}
