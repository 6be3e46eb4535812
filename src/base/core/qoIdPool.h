#pragma once
// A fixed range of consecutive identifiers, handed out one after another;
// a released identifier is the next one handed out. The handed-out ones
// occupy positions 0 .. taken - 1 of the array.

class qoIdPool {
public:
  // An empty pool, then fill(count, first).
  qoIdPool(int count, int first);
  qoIdPool(const qoIdPool&) = delete;
  qoIdPool& operator=(const qoIdPool&) = delete;

  virtual ~qoIdPool();
  // False when there is no array; otherwise frees it.
  virtual bool clear();
  // first, first + 1, ..., first + count - 1, none handed out. False (and
  // empty) for a negative count, a range beyond int or a failed allocation.
  virtual bool fill(int count, int first);
  // Position i, none outside 0 .. total - 1.
  virtual int* at(int index);
  // The first position holding id, -1 when none does.
  virtual int indexOf(int id) const;
  // Kept for its slot; does nothing.
  virtual bool reserved();
  // Everything can be handed out again; the order stays.
  virtual bool rewind();
  // -1 when everything is handed out.
  virtual int take();
  // False when nothing is handed out or id is not in the pool. Otherwise id
  // changes places with the last handed-out identifier, which goes back
  // into the pool, and id is the next one handed out (callers release only
  // identifiers they hold).
  virtual bool release(int id);

  int* identifiers;  // none when empty
  int taken;
  int total;
};
