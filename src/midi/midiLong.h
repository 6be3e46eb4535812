#pragma once
// One long (system-exclusive) message buffer: a MIDIHDR and its data, both
// zero-filled blocks of the process heap. The header's dwUser holds the
// buffer object, so the driver's notice leads back to it; the buffer lives
// until the driver hands it back and its port frees it.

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

  // How many buffers hold their blocks now, in the whole program: what
  // was allocated and not yet released. Any thread.
  static long heldCount();
  // Makes heap the one new blocks come from (null: the process heap);
  // answers the one before (null for the process heap). A test gives a
  // small heap of its own to see allocations fail. Install while no
  // thread allocates.
  static HANDLE heapInstall(HANDLE heap);

  MIDIHDR* header;      // owned; none when empty
  unsigned char* data;  // owned; the header's lpData
  unsigned size;        // the header's dwBufferLength
  // The link of the port's list of buffers the driver has handed back.
  midiLong* next;

private:
  HANDLE m_heap;  // where the blocks held came from
};
