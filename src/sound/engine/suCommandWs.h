#pragma once
// Commands about the workstation's own state: its stored state and its
// open instruments.

#include <windows.h>

#include <vector>

#include "suCommand.h"

class suInstFile;

// Kind 1: the workstation loads its state from a copy of the block; the
// drain executes it. No block (or no memory for the copy, logged) leaves
// the copy empty.
class suCommandLoadState : public suCommand {
public:
  suCommandLoadState(const void* block, int size);
  const unsigned char* data() const { return m_block.empty() ? nullptr : m_block.data(); }
  int size() const { return (int)m_block.size(); }

private:
  std::vector<unsigned char> m_block;
};

// Kind 13: the workstation closes the instrument (closeInstrument); the
// drain executes it.
class suCommandCloseInstrument : public suCommand {
public:
  explicit suCommandCloseInstrument(suInstFile* instrument);
  suInstFile* instrument() const { return m_instrument; }

private:
  suInstFile* m_instrument;
};
