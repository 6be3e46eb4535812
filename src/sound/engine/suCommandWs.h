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

// Kind 13: the workstation closes the instrument. The drain executes the
// render's share (the players let go of it) and marks the command; where
// the command is freed, on the interface thread, a marked close is
// finished (suWs::finishClose). A command dropped unrun closes nothing.
class suCommandCloseInstrument : public suCommand {
public:
  explicit suCommandCloseInstrument(suInstFile* instrument);
  suInstFile* instrument() const { return m_instrument; }
  void markLetGo() { m_letGo = true; }
  // The instrument once the players have let go of it; null before.
  suInstFile* closing() const { return m_letGo ? m_instrument : nullptr; }

private:
  suInstFile* m_instrument;
  bool m_letGo;
};
