#pragma once
// The key nodes of one sound layer, one optional owned node per note
// 0 .. 127. Clearing or destroying the table deletes its nodes.

#include <cstdint>

#include "qoPtrList.h"

class suKeyNode;
class suBakeProgress;

class suKeyNoteTable {
public:
  static const int32_t kNoteCount = 128;

  suKeyNoteTable();
  virtual ~suKeyNoteTable();

  // Takes node and answers the node it replaces, which the caller then owns.
  // For a note outside 0 .. 127 the given node is deleted and null answered.
  virtual suKeyNode* setAt(int32_t note, suKeyNode* node);
  // Clears, then stores a clone of every node of the other table. False
  // when a clone cannot be made (the nodes cloned so far stay).
  virtual bool copyFrom(const suKeyNoteTable& other);
  // Deletes every node.
  virtual bool clear();
  // The node at note when low <= note <= high, else null.
  virtual suKeyNode* atInRange(int32_t low, int32_t high, int32_t note) const;
  // Null outside 0 .. 127.
  virtual suKeyNode* at(int32_t note) const;
  // Removes the node without deleting it; the caller owns it.
  virtual suKeyNode* take(int32_t note);
  // Notes that hold a node.
  virtual int32_t count() const;
  // The note holding node, or -1.
  virtual int32_t indexOf(const suKeyNode* node) const;
  // The first note from max(start, low) up to high whose node exists and is
  // enabled; high when there is none.
  virtual int32_t nextEnabled(int32_t low, int32_t high, int32_t start) const;
  virtual int32_t countKind(int32_t kind) const;
  // The sum of the nodes' baking work units.
  virtual int32_t totalSize() const;
  // Every node bakes when it is out of date.
  virtual bool bakeAll(suBakeProgress* progress);
  // Some node is enabled and has its collect flag.
  virtual bool anyCollected() const;
  // Walks the notes upward: stores the note in record[1], appends a copy of
  // the record when the node's collect flag is set, then lets the node add
  // its own entries. record[1] is -1 afterwards.
  virtual bool collect(qoPtrList<void*>& list, int32_t record[4]);
  virtual bool relay1(int32_t a, int32_t b, int32_t c);
  virtual bool relay2(int32_t a, int32_t b, int32_t c);

private:
  suKeyNoteTable(const suKeyNoteTable&) = delete;
  suKeyNoteTable& operator=(const suKeyNoteTable&) = delete;

  suKeyNode* m_nodes[kNoteCount];
};
