#pragma once
// The ring of timed event records (suCmd) of the workstation and of each
// player. Posters may sit on several threads (the interface, the timer and
// the render call): the ring takes them without a lock (suRingQueue), and
// the records come from their fixed pool (suCmdPool), so neither posting
// nor consuming waits or touches the heap. Each posting creates the
// record of its code, fills it and pushes it; false when the queue is
// full, the record then destroyed. As an item source it hands its records
// to a holder with their frames.

#include <memory>

#include "qocItemHolder.h"
#include "suCmd.h"
#include "suRingQueue.h"

class suEventQueue : public suRingQueue<suCmd>, public qocItemSource {
public:
  suEventQueue() {}

  int count() const override;
  std::unique_ptr<qocHeldItem> takeNext() override;
  // The record's frame.
  int32_t timeOf(const qocHeldItem& item) const override;

  virtual bool postEvent1(int frame);
  virtual bool postEvent2(int frame, int target, int value);
  // id and value: the low and high words of a double (suCmd::splitDouble).
  virtual bool postEvent4(int frame, int target, int id, int value);
  virtual bool postEvent5(int frame, int target, int key, int id, int value);
  virtual bool postEvent6(int frame, int target, int key, int id, int value1, int value2);
  virtual bool postEvent7(int frame, int target, int key, int id);
  // Velocity comes before variation here; the record stores them swapped.
  virtual bool postEvent8(int frame, int target, int key, int velocity, int variation);
  virtual bool postEvent9(int frame);
};
