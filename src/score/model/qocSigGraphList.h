#pragma once
// The editing model of the time-signature detail window: a bar of a time
// signature seen level by level (qocSigGraph, coarsest first: eighths,
// sixteenths, thirty-seconds, sixty-fourths, as far as the signature's
// denominator allows). It is built from a time-signature item's
// subdivision tree (setup), regrouped by splitting and unsplitting at a
// level, and written back into the item's tree (applyTo).
//
// Positions are 64ths of a whole note from the start of the bar (not
// position units, not ticks): a bar of n/d is n x 64 / d long.

#include "qoPtrList.h"

class qocItemSig;
class qocSigGraph;
class qocSigTree;

class qocSigGraphList {
public:
  // No levels, total 0.
  qocSigGraphList();
  qocSigGraphList(const qocSigGraphList&) = delete;
  qocSigGraphList& operator=(const qocSigGraphList&) = delete;

  virtual ~qocSigGraphList();
  // addNode, then addTree, for each child of node in turn, each child
  // starting where the one before ended. True.
  virtual bool addTree(const qocSigTree* node, int position);
  // Turns the marks between start and end into children of node: the
  // first level from firstLevel on with a mark inside the range gives one
  // child per group (count in that level's unit), each built the same way
  // from the next level. A mark on the range's ends would make an empty
  // group and is passed over. False (error 312 or 331) without memory.
  virtual bool buildTree(qocSigTree* node, int firstLevel, int start, int end);
  // The node's group end, marked and split at the level of its unit (and
  // split at every finer level) unless it is a boundary there already.
  // Answers the position after the node; the position itself when no
  // level has the node's unit.
  virtual int addNode(const qocSigTree* node, int position);
  virtual bool clear();
  // The levels of the item's signature, each one segment over the bar,
  // then the item's tree added from 0. False with an empty model for a
  // denominator of 0 or less (error 1), or without memory (error 73 or 78).
  virtual bool setup(const qocItemSig& item);
  // The item's tree rebuilt from the marks (root = the signature), then
  // reduced with its denominator. True for an item without a tree; false
  // when buildTree fails.
  virtual bool applyTo(qocItemSig& item);
  // A group boundary at level: marked and split there, and split at every
  // finer level; nothing when it is a boundary of that level already.
  // False for a level outside the list.
  virtual bool splitLevel(int level, int position);
  // At the first level with a boundary there: its mark goes and its
  // segments join, and every finer level joins there too. Nothing when no
  // level has that boundary. True.
  virtual bool unsplit(int position);
  // The first level with a boundary at the position; -1 when none.
  virtual int levelWithBoundary(int position) const;
  // The level of that unit; -1 when none.
  virtual int findLevel(int unit) const;

  int total;  // the bar's length
  qoPtrList<qocSigGraph*> graphs;  // owned, coarsest first
};
