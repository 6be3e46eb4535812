#pragma once
// One long (system-exclusive) message buffer: a MIDIHDR and its data, both
// zero-filled blocks of the process heap. The header's dwUser holds the
// buffer object, so the driver's MOM_DONE leads back to it; the buffer
// lives until the driver hands it back and the port deletes it.

#include <windows.h>
#include <mmsystem.h>

class midiLong {
public:
  midiLong();
  midiLong(const midiLong&) = delete;
  midiLong& operator=(const midiLong&) = delete;
  // Releases both blocks.
  virtual ~midiLong();

  // Releases what is held, then a header and a data block of size bytes
  // (lpData, dwBufferLength and dwUser set); false (logged) when a block
  // cannot be had.
  virtual bool alloc(unsigned size);
  // Frees both blocks; true.
  virtual bool release();

  MIDIHDR* header;      // owned; none when empty
  unsigned char* data;  // owned; the header's lpData
  unsigned size;        // the header's dwBufferLength
};
