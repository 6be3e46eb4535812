#pragma once
// The channel slots of a sound module, sixteen for every port: slot (port,
// channel) sits at index port * 16 + channel after build. The panel that
// chooses the playback module draws its grid from it and asks it for a
// channel for a part: a free non-drum channel on the part's port, or the
// first drum channel. Searches run in list order, so after build the
// lowest port and within it the lowest channel wins.

#include "qoPtrList.h"

class qocPortChannelSlot;

class qocPortChannelList {
public:
  static const int kChannels = 16;

  qocPortChannelList();
  qocPortChannelList(const qocPortChannelList&) = delete;
  qocPortChannelList& operator=(const qocPortChannelList&) = delete;
  // Deletes the slots first.
  virtual ~qocPortChannelList();
  // deleteAll, then sixteen refreshed slots per port, port by port and
  // channel by channel. A count of 0 or less leaves the list empty. False
  // (logged) when a slot cannot be made; the slots made so far stay.
  virtual bool build(int portCount);
  // Deletes every slot in list order; true.
  virtual bool deleteAll();
  // deleteAll, a clone of every slot of other in order, then refreshAll.
  // False (logged) when a clone cannot be made.
  virtual bool assign(const qocPortChannelList& other);
  // refresh on every slot in list order; true.
  virtual bool refreshAll();
  // The list owns slot from here; none (logged, slot deleted) when it
  // cannot be kept.
  virtual qocPortChannelSlot* append(qocPortChannelSlot* slot);
  virtual qocPortChannelSlot* insertAt(int index, qocPortChannelSlot* slot);
  // None outside the list.
  virtual qocPortChannelSlot* get(int index) const;
  // get(port * 16 + channel): the channel is not checked against 16, so
  // (0, 16) is port 1's channel 0 when there is a second port.
  virtual qocPortChannelSlot* slotAt(int port, int channel) const;
  // The first drum slot of that port, or of the list.
  virtual qocPortChannelSlot* findPortDrum(int port) const;
  virtual qocPortChannelSlot* firstDrum() const;
  // The first slot, of that port or of the list, that is neither drum nor
  // in use.
  virtual qocPortChannelSlot* findPortFree(int port) const;
  virtual qocPortChannelSlot* firstFree() const;
  // The first non-drum slot in use, of that port or of the list.
  virtual qocPortChannelSlot* findPortInUse(int port) const;
  virtual qocPortChannelSlot* firstInUse() const;
  // Removes and deletes the slot; false, the list unchanged, when there
  // is none at index.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const qocPortChannelSlot* slot) const;

  int count() const { return items.count(); }

  qoPtrList<qocPortChannelSlot*> items;  // owned
};
