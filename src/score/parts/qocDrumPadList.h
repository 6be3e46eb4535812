#pragma once
// The pads of the drum pad grid in order; owns the pads, not their drums.

#include "qoPtrList.h"

class qocDrumDef;
class qocDrumPad;

class qocDrumPadList {
public:
  // Empty.
  qocDrumPadList();
  qocDrumPadList(const qocDrumPadList&) = delete;
  qocDrumPadList& operator=(const qocDrumPadList&) = delete;

  // Deletes every pad.
  virtual ~qocDrumPadList();
  virtual bool deleteAll();
  // The list takes the pad; false (pad not taken) for none.
  virtual bool append(qocDrumPad* pad);
  // The list takes the pad at 0..count; false (pad not taken) for none or
  // an index outside.
  virtual bool insert(int index, qocDrumPad* pad);
  // None outside the list.
  virtual qocDrumPad* at(int index) const;
  // Removes and deletes; false when there is no such pad.
  virtual bool remove(int index);
  // By identity; -1 when absent.
  virtual int indexOf(const qocDrumPad* pad) const;
  // Every pad showing that drum shows none afterwards; call it before the
  // drum is deleted. True.
  virtual bool unlinkDrum(const qocDrumDef* def);

  int count() const { return pads.count(); }

  qoPtrList<qocDrumPad*> pads;  // owned
};
