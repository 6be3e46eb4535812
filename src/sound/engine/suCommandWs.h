#pragma once
// Commands about the workstation's own state: its stored state and its
// open instruments.

#include <windows.h>

#include "suCommand.h"
#include "suWsState.h"

class suInstFile;

// Kind 1: the part of a loaded state that the blocks read, read out of its
// block on the interface thread (suWs::postLoadState); the drain stores it
// between two blocks. It owns nothing, and the drain hands the command
// back to the interface thread to be freed there.
class suCommandLoadState : public suCommand {
public:
  explicit suCommandLoadState(const suWsState::renderPart& part);
  const suWsState::renderPart& part() const { return m_part; }

private:
  suWsState::renderPart m_part;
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
