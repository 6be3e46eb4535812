#pragma once
// The output points of an ambience, in order. The list owns them: clearing
// or destroying it deletes them. The editor changes the list on the window
// thread while a queued rebuild walks it between blocks: every operation
// holds the list's lock, and a walk over several calls holds it throughout.

#include "qoLock.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoChoiceList;
class suOutputPoint;

class suRoomItemList {
public:
  suRoomItemList();
  suRoomItemList(const suRoomItemList&) = delete;
  suRoomItemList& operator=(const suRoomItemList&) = delete;
  virtual ~suRoomItemList();

  // Deletes every point. True.
  virtual bool deleteAll();
  // deleteAll, then a clone of every point of other in its order. Copying
  // the list itself changes nothing. False when a point cannot be cloned
  // or kept (the others are copied).
  virtual bool copyFrom(const suRoomItemList& other);
  // Takes the point; null (the point deleted) when the list cannot grow.
  virtual suOutputPoint* append(suOutputPoint* point);
  // Null outside 0 .. count - 1.
  virtual suOutputPoint* at(int index) const;
  virtual int count() const;
  // -1 when the point is not in the list.
  virtual int indexOf(const suOutputPoint* point) const;
  // Takes the point at index 0 .. count; null (the point deleted) for an
  // index outside or when the list cannot grow.
  virtual suOutputPoint* insertAt(int index, suOutputPoint* point);
  // Removes the point at index without deleting it: the caller owns it.
  // Null outside 0 .. count - 1.
  virtual suOutputPoint* take(int index);
  // Exchanges the points of both lists; nothing is allocated. True.
  virtual bool swapWith(suRoomItemList& other);
  // Removes and deletes the point at index; false outside.
  virtual bool deleteAt(int index);
  // Two digits for a new point: the lowest number from 1 up that no name
  // holds ("01", "02", "05" give "03"; "1", "10", "2" give "03"). A name's
  // number is its digits read in order.
  virtual qoStr makeUniqueName() const;
  // Clears the choices, then "OFF" as entry 0 and each point's name as
  // entries 1, 2, ... True.
  virtual bool fillChoice(qoChoiceList& choices) const;
  // Recursive; held only for short steps, never while waiting on another
  // thread.
  qoLock& lock() const { return m_lock; }

private:
  qoPtrList<suOutputPoint*> m_items;
  mutable qoLock m_lock;
};
