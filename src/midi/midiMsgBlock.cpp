#include "midiMsgBlock.h"

#include <cstring>
#include <new>

#include "qoTrace.h"

midiMsgBlock::midiMsgBlock() : kind(0), bytes(nullptr), length(0) {}

midiMsgBlock::~midiMsgBlock() {
  clear();
}

bool midiMsgBlock::clear() {
  delete[] bytes;
  bytes = nullptr;
  kind = 0;
  length = 0;
  return true;
}

unsigned char* midiMsgBlock::allocate(qoStr wait, int messageKind, int byteCount) {
  clear();
  if (byteCount < 0) {
    traceLog("E:%s:%d\n", "midiMsgBlock", 25);
    return nullptr;
  }
  // A message of no bytes still answers a buffer, so callers can tell it
  // from a failure.
  bytes = new (std::nothrow) unsigned char[byteCount > 0 ? byteCount : 1];
  if (!bytes) {
    traceLog("E:%s:%d\n", "midiMsgBlock", 32);
    return nullptr;
  }
  std::memset(bytes, 0, (size_t)(byteCount > 0 ? byteCount : 1));
  waitText = wait;
  kind = messageKind;
  length = byteCount;
  return bytes;
}
