#pragma once
// Holds the one object its owner has taken out of a queue, with the number
// taken along with it (for a timed event: its time), so the owner can look
// at the next event before it acts on it. The holder owns the object.
//
// The queues themselves belong to the layers above (the player's and the
// workstation's event queues); they hand objects out through qocItemSource,
// which this library declares.

#include <cstdint>
#include <memory>

// Base of every object a queue hands out; the holder deletes it through
// this.
class qocHeldItem {
public:
  virtual ~qocHeldItem();
};

// A queue as the holder sees it.
class qocItemSource {
public:
  virtual ~qocItemSource();
  // Objects still queued.
  virtual int count() const = 0;
  // The next object, which the queue no longer holds; null when none.
  virtual std::unique_ptr<qocHeldItem> takeNext() = 0;
  // The time of an object this queue handed out.
  virtual int32_t timeOf(const qocHeldItem& item) const = 0;
};

class qocItemHolder {
public:
  // Empty: no object, index -1, value 0.
  qocItemHolder();
  qocItemHolder(const qocItemHolder&) = delete;
  qocItemHolder& operator=(const qocItemHolder&) = delete;

  // Deletes the held object.
  virtual ~qocItemHolder();
  // Deletes the held object; index -1, value 0. True.
  virtual bool reset();
  // The next object of source and its time. False, with nothing changed,
  // when the source holds nothing; false and empty when it hands out none.
  // An object still held is deleted when another takes its place, so an
  // owner that did not release it first loses nothing but that object.
  virtual bool take(qocItemSource& source);
  // Deletes the held object; index and value stay. True.
  virtual bool release();

  int32_t index;  // position of the object in its source, set by the owner; -1 when none
  int32_t value;  // the number taken with the object
  std::unique_ptr<qocHeldItem> object;
};
