#pragma once
// One message of a sound module's setup, as the module writes it into a
// setup message list (qocMidiMsgList): the wait after it as text, its kind
// and its bytes, status byte first. The block owns its bytes.

#include "qoStr.h"

class midiMsgBlock {
public:
  // Message kinds.
  enum { kindReset = 1, kindLong = 2, kindProgram = 3, kindShort = 4 };

  midiMsgBlock();
  midiMsgBlock(const midiMsgBlock&) = delete;
  midiMsgBlock& operator=(const midiMsgBlock&) = delete;
  virtual ~midiMsgBlock();

  // Frees the bytes; kind and length 0. True.
  virtual bool clear();
  // clear, then length bytes (zeroed) for the caller to fill, with the
  // wait text and the kind stored; none (logged, the block left clear)
  // for a negative length or when the bytes cannot be had.
  virtual unsigned char* allocate(qoStr waitText, int kind, int length);

  // Milliseconds to wait after this message; empty: the kind's default.
  qoStr waitText;
  int kind;
  unsigned char* bytes;  // owned
  int length;
};
