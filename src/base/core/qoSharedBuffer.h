#pragma once
// The library's shared slot table: objects a program hands over to live
// until its end (buffers that outlive the code that made them), up to
// kSharedSlots of them. freeSharedBuffers deletes them all; a program calls
// it once as it ends.

class qoSharedBuffer {
public:
  qoSharedBuffer();
  qoSharedBuffer(const qoSharedBuffer&) = delete;
  qoSharedBuffer& operator=(const qoSharedBuffer&) = delete;
  virtual ~qoSharedBuffer();
};

const int kSharedSlots = 100;

// Puts the object in the first free slot; the table owns it from then on.
// An object held already keeps its one slot. False, with an error line, for
// none or when every slot is taken: the caller then keeps the object.
bool holdSharedBuffer(qoSharedBuffer* object);
// The objects held now.
int sharedBufferCount();
// Deletes every object held and empties the table, which takes objects
// again afterwards; with none held it does nothing.
void freeSharedBuffers();
