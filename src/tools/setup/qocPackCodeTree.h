#pragma once
// The code table of a packed block as a compressed binary tree, so that
// finding the code for the next stream bits walks those bits once instead
// of comparing every code of the table in turn.
//
// It answers exactly as the table read in order does: the first code in
// table order whose bits come next. A code that has an earlier code as
// its prefix (or equal to it) can never be that first code and is left
// out; of the codes left, a longer one on the same path always stands
// earlier in the table, so the deepest code the stream reaches wins.

#include <cstdint>

class qocPackCode;

class qocPackCodeTree {
public:
  qocPackCodeTree();
  qocPackCodeTree(const qocPackCodeTree&) = delete;
  qocPackCodeTree& operator=(const qocPackCodeTree&) = delete;
  ~qocPackCodeTree();

  // Builds the tree of count codes (kept by the caller while the tree is
  // used); false when it cannot be allocated.
  bool build(const qocPackCode* codes, int count);
  // Empties the tree.
  void clear();
  // The table index of the code whose bits follow from the stream byte at
  // position and the bit mask on, reading no byte at or past end; -1 when
  // none does. Every stream bit compared is added to examined.
  int find(const uint8_t* position, int mask, const uint8_t* end, int64_t& examined) const;

private:
  struct Node {
    int code;      // table index of the code ending here, -1 for none
    int depth;     // bits from the root to this node
    int path;      // table index of a code whose bits spell the path here
    int child[2];  // by the next bit; -1 for none
  };

  int newNode(int code, int depth, int path);
  void insert(int index);
  int codeBit(int index, int j) const;

  const qocPackCode* codes_;
  Node* nodes_;
  int nodeCount_;
};
