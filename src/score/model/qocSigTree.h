#pragma once
// One node of a time signature's beat subdivision tree; the root stands for
// the whole signature (count = numerator, unit = denominator) and its
// children, in time order, are the beat groups. A node spans
// count x (whole note / unit); its children together span the node.
//
// Text form: list := node { "," node }; node := count "/" unit
// [ "{" list "}" ], decimal numbers, no blanks. "4/8{4/16,4/16}" is a half
// note of four eighths grouped as two groups of four sixteenths.

#include "qoPtrList.h"

class qocSigTree {
public:
  qocSigTree();
  qocSigTree(const qocSigTree&) = delete;
  qocSigTree& operator=(const qocSigTree&) = delete;

  virtual ~qocSigTree();
  // Deletes every child with its subtree; true.
  virtual bool clearChildren();
  // count, unit, reducedCount, reducedUnit and clones of the children of
  // other, in place of this node's own (index and parentIndex stay). other
  // may be this node or one of its descendants. True.
  virtual bool copyFrom(const qocSigTree& other);
  // A new node with copyFrom; none (error 59) when it cannot be allocated.
  virtual qocSigTree* clone() const;
  // Writes "count/unit " and the children in braces to the debug print. True.
  virtual bool dump() const;
  // Reads a list in the text form from pos and appends its nodes as
  // children. Answers the position after what was read: after the "}" that
  // closes the list, or the text's NUL; none (error 79) when a node cannot be
  // allocated, the nodes made before staying.
  virtual const char* parse(const char* pos);
  // Appends clones of the children of node, in order; nothing for none. True.
  virtual bool appendChildrenOf(const qocSigTree* node);
  // Sets reducedCount/reducedUnit of this node and every descendant: count
  // and unit halved together while the unit is above limit and the count is
  // even (4/64 with limit 16 gives 1/16; 3/64 stays). True.
  virtual bool reduce(int limit);

  int count;  // units this node spans
  int unit;   // note-value denominator of one unit (8 = eighth note)
  qoPtrList<qocSigTree*> children;  // owned, in time order
  int reducedCount;  // count in the coarsest unit that reduce allows
  int reducedUnit;
  int index;        // pre-order number in the stored form; -1 until numbered
  int parentIndex;  // the parent's index there; -1 for a root
};
