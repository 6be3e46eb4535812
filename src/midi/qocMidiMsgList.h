#pragma once
// An owning list of setup messages (midiMsgBlock) in the order they are to
// be sent: a sound module fills it, the setup message queue and the MIDI
// file export read it.

#include "qoPtrList.h"

class midiMsgBlock;

class qocMidiMsgList {
public:
  qocMidiMsgList();
  qocMidiMsgList(const qocMidiMsgList&) = delete;
  qocMidiMsgList& operator=(const qocMidiMsgList&) = delete;
  // Deletes every message.
  virtual ~qocMidiMsgList();

  // Deletes every message and empties the list; true.
  virtual bool deleteOwnedItems();
  // Takes the message, appended at the end; answers it (none for none or
  // when the list cannot grow, the message then deleted).
  virtual midiMsgBlock* append(midiMsgBlock* message);
  // Takes the message, inserted before index (count appends); false, the
  // message deleted, outside 0..count.
  virtual bool insertAt(int index, midiMsgBlock* message);
  // None outside the list.
  virtual midiMsgBlock* at(int index) const;
  // Removes and deletes the message; false outside the list.
  virtual bool deleteAt(int index);
  // -1 when the list does not hold it.
  virtual int indexOf(const midiMsgBlock* message) const;
  virtual int count() const;

  qoPtrList<midiMsgBlock*> items;  // owned
  int wordA;                       // not used by playback; 0
  int wordB;                       // not used by playback; 0
};
