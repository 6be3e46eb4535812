#pragma once
// A named, fixed-length row of positions, each empty or holding one effect
// unit that the set owns. Position 0 is reserved: the searches, the tail
// length, indexOf and setFormatAll start at position 1, so a set resized to
// n offers n - 1 usable positions. A unit that leaves the set through set,
// take, removeShift or insertShift is handed to the caller.
//
// Each position is an atomic pointer: the render thread may read a
// position (get) while the interface thread stores or takes one (set,
// take), and sees either the old unit or the new one. Operations that move
// units or change the number of positions (resize, insert, clear,
// removeShift, insertShift, compact) must not overlap a render: midway a
// unit can stand at two positions.
// Out-of-range positions are refused quietly (null, nothing changed).

#include <atomic>
#include <memory>

#include "qoStr.h"

class suFx;

class suFxSet {
public:
  suFxSet();
  suFxSet(const suFxSet&) = delete;
  suFxSet& operator=(const suFxSet&) = delete;
  virtual ~suFxSet();

  // deleteAll, then no positions. True.
  virtual bool clear();
  // clear, then count empty positions. True.
  virtual bool resize(int count);
  virtual bool setName(const qoStr& text);
  virtual qoStr name() const;
  // Largest tailFrames of the units at positions 1 and above; 0 for none.
  virtual int maxTailFrames() const;
  // Any position, 0 included, holds a unit.
  virtual bool hasAny() const;
  // Deletes every unit; the positions stay, empty. True.
  virtual bool deleteAll();
  // A new position holding unit before position (0 .. count); null and
  // nothing inserted outside that.
  virtual suFx* insert(int position, suFx* unit);
  virtual suFx* get(int position) const;
  // Stores unit and answers the unit it replaced; outside the range nothing
  // is stored, null is answered and the caller still owns unit. Storing the
  // unit the position already holds answers null.
  virtual suFx* set(int position, suFx* unit);
  virtual suFx* take(int position);
  // Answers the unit at position; later units move down one, the last
  // position becomes empty.
  virtual suFx* removeShift(int position);
  // Answers the unit of the last position; units from position to the
  // second-last move up one, position becomes empty.
  virtual suFx* insertShift(int position);
  // Closes the gaps after the first occupied position, keeping the order.
  virtual bool compact();
  // Position 1 or above, or 0 when not held there.
  virtual int indexOf(const suFx* unit) const;
  // The searches answer a position above 0, or 0 for none.
  virtual int lastFreeAbove(int position) const;
  virtual int prevFree(int position) const;
  virtual int nextFree(int position) const;
  virtual int prevUsed(int position) const;
  virtual int nextUsed(int position) const;
  // setFormat on every unit at positions 1 and above. True.
  virtual bool setFormatAll(double rate, int frames);
  virtual int count() const;

private:
  bool used(int position) const;

  qoStr m_name;
  std::unique_ptr<std::atomic<suFx*>[]> m_units;
  int m_count;
};
